#pragma once
// A nation: one row of table `nation`, read only. Drivers, teams and tracks refer to nations by id.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TNation;
using TNationRef = std::shared_ptr<TNation>;

class TNation {
public:
    int id = 0;
    std::string name;
    std::string tla;
    std::string nationality; // adjective offered on the new-career screen

    // Absent until the first row is made; afterwards emptied and refilled by each select.
    static std::optional<std::vector<TNationRef>> list;
    static int sortby;

    virtual ~TNation() = default;
    // Codes: 0 name, 1 nationality adjective; any other code leaves the order alone.
    virtual int Compare(const TNation &other) const;

    static int SelectAll();
    static int Create(int id, std::string_view name, std::string_view tla, std::string_view nationality);
    // Lookups never select; with no list they find nothing.
    static TNationRef SelectById(int id);
    static TNationRef SelectByNationality(std::string_view nationality);
    static void SortList(bool ascending = true);
};
