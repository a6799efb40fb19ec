#pragma once

#include "Brannoway/client/EnterpriseAPIConfiguration.h"
#include "Brannoway/support/RecordCodec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace brannoway {

/// One page of a paged list. `total` is the row count the service reports; nothing compares
/// it with the number of items. One item that fails to decode fails the page.
template <typename Item> struct EnterprisePage
{
    std::vector<Item> items;
    std::int64_t total = 0;

    static EnterprisePage decode(const nlohmann::json &json, const CodingPath &path = {})
    {
        return schema().decode(json, path);
    }

    [[nodiscard]] nlohmann::json encode() const { return schema().encode(*this); }

    static const codec::RecordSchema<EnterprisePage> &schema()
    {
        static const codec::RecordSchema<EnterprisePage> kSchema{
            codec::required("items", &EnterprisePage::items),
            codec::required("total", &EnterprisePage::total),
        };
        return kSchema;
    }

    bool operator==(const EnterprisePage &) const = default;
};

/// The query of the first page of a paged list, read at its largest page size: the lists the
/// client shows are read as that one page.
inline const std::vector<URLQueryItem> kEnterpriseFirstPageQuery = {{"page", "1"}, {"page_size", "100"}};

} // namespace brannoway
