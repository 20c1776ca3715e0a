/*
 * Lists the loaded schemes as menu items, each with its name, its file name without the folder and
 * a mark for the applied one.
 */
#include "app/SchemesMenu.h"

#include <filesystem>

#include "render/SchemeProps_u.h"

namespace qm {

std::vector<TSchemeMenuItem> SchemeMenuItems() {
    std::vector<TSchemeMenuItem> items;
    for (int i = 0; i < SchemesData.SchemesCount; ++i) {
        // Item i chooses scheme i: every loaded slot is listed.
        const TScheme* scheme = SchemesData.schemes[static_cast<std::size_t>(i)].get();
        TSchemeMenuItem item;
        // An empty slot still gives an item, with blank texts, so positions keep matching scheme
        // indices.
        if (scheme != nullptr) {
            item.name = scheme->name;
            item.file = std::filesystem::path(scheme->sourcefilename).filename().string();
        }
        item.applied = i == SchemesData.appliedscheme && !SchemesData.MixedSchemesMode;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace qm
