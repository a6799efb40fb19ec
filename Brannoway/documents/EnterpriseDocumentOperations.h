#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/documents/EnterpriseDocument.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <optional>
#include <stop_token>
#include <string>

namespace brannoway::documents {

// Generated documents and the DLP preflights that guard their text. Nothing is published: each
// operation returns what it got to its caller. A document's text reaches the client only
// through a read that spends the clearance of an authorised read preflight; a file only
// through a download that spends the clearance of an authorised download preflight. Whether a
// clearance is still valid, and that it is spent once, is the service's decision.
//
// Identifiers and clearances checked by the identifier rule (`identifierSegment`) are sent
// trimmed; a refused one fails with `invalidResponse` before anything is sent.

/// The stages and document types the service offers for the case; `caseID` is sent unchanged.
DocumentOptions documentOptions(EnterpriseWorkspace &workspace, const std::string &caseID,
                                std::stop_token stop = {});

/// Has the service generate a document from its official template and returns its metadata,
/// never its text. The texts go out as given; "total_amount" only with an amount. An answer
/// for another case (by exact text) is `invalidResponse`; an answer that carries more than the
/// metadata fails to decode.
GeneratedDocument generateDocument(EnterpriseWorkspace &workspace, const std::string &caseID,
                                   const std::string &type, const std::string &stage,
                                   const std::string &lawsuitRequest, const std::string &factsReasons,
                                   std::optional<double> amount, const std::string &notes,
                                   std::stop_token stop = {});

/// Asks whether the signed-in member may read the document's text. The identifier is checked
/// before the session, so a bad one is reported even when signed out. The preflight is bound
/// to one reader: unless it names the signed-in profile (read once the answer is in), it is
/// `invalidResponse`. A blocked preflight is returned like an approved one.
DocumentRepresentationPreflight prepareDocumentContent(EnterpriseWorkspace &workspace, const std::string &id,
                                                       std::stop_token stop = {});

/// Spends a read clearance: the document (by its resolved identifier) with its text. A text
/// of another document, case, name, type, status or version is `invalidResponse`.
GeneratedDocument readDocumentContent(EnterpriseWorkspace &workspace, const GeneratedDocument &document,
                                      const std::string &clearanceID, std::stop_token stop = {});

/// Asks whether the document may leave as a text file. The identifier is not trimmed; it goes
/// into the path as one encoded segment (empty, "." or ".." is `invalidResponse`). Any
/// member may ask: a download preflight names no reader.
DocumentDownloadPreflight prepareDocumentDownload(EnterpriseWorkspace &workspace, const std::string &id,
                                                  std::stop_token stop = {});

/// Spends a download clearance as a tracked download (at most four at once). The store keeps
/// the file until `evidence::releaseDownloadedFile`; the caller must release it when done.
EnterpriseDownloadedFile downloadDocument(EnterpriseWorkspace &workspace, const std::string &id,
                                          const std::string &clearanceID, std::stop_token stop = {});

} // namespace brannoway::documents
