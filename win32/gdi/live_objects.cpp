/*
 * Copies the handle table's counters of live, non-stock objects into one result. The values are
 * positional, so their order must match the fields of live_objects.
 */
#include "gdi/handle_table.h"
#include "testing/gdi_testing.h"

namespace vuro::gdi {

live_objects live_object_counts() {
    const auto& counts = live_counts();
    const auto count = [&](object_kind k) { return counts[static_cast<std::size_t>(k) - 1]; };
    return {count(object_kind::pen),    count(object_kind::brush),  count(object_kind::font),
            count(object_kind::bitmap), count(object_kind::region), count(object_kind::dc)};
}

} // namespace vuro::gdi
