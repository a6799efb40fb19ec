#pragma once

// The closure shapes of the global legal registers' actions records. Each closure blocks until
// the service has answered and may throw; a register runs it off the GUI thread through
// `runTask`, and its stop token reaches the store operation behind it.

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

/// The records under one identifier (a project's, a record's revisions, a review's cells).
template <typename Record>
using GlobalList = std::function<std::vector<Record>(const std::string &, std::stop_token)>;
/// One record read by its identifier.
template <typename Record> using GlobalRead = std::function<Record(const std::string &, std::stop_token)>;
/// A write under one identifier with its body.
template <typename Record, typename Body>
using GlobalWrite = std::function<Record(const std::string &, const Body &, std::stop_token)>;
/// A tenant-wide list, the same whichever project asks.
template <typename Record> using GlobalCatalogue = std::function<std::vector<Record>(std::stop_token)>;

} // namespace calderwick
