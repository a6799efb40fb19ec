#pragma once

#include "Brannoway/support/StrictJson.h"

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
        const ObjectReader in(json, path);
        EnterprisePage page;
        page.items = in.list<Item>("items");
        page.total = in.integer("total");
        return page;
    }

    [[nodiscard]] nlohmann::json encode() const
    {
        nlohmann::json array = nlohmann::json::array();
        for (const Item &item : items)
            array.push_back(item.encode());
        nlohmann::json json = nlohmann::json::object();
        json["items"] = std::move(array);
        json["total"] = total;
        return json;
    }

    bool operator==(const EnterprisePage &) const = default;
};

} // namespace brannoway
