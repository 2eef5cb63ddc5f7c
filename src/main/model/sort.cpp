#include "main/model/sort.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "main/model/artifacts.h"
#include "main/model/index_order.h"
#include "main/text/text_sort.h"

namespace corvane {
namespace {

// Calls `use` with the getter of `key`'s column when that column belongs to
// `Artifact` and can be sorted; returns whether it did.
template <class Artifact, class Use>
bool with_sort_value(SortKey key, Use&& use) {
    if (key.table != Artifact::TAB || key.column >= Artifact::COLUMNS.size()) return false;
    return std::visit(
        [&](auto get) {
            if constexpr (std::is_same_v<decltype(get), std::monostate>) {
                return false;
            } else {
                use(get);
                return true;
            }
        },
        Artifact::COLUMNS[key.column].sort);
}

// The is-less test of one table: the column's order, reversed when
// descending; a key of another table leaves every pair equal.
template <class Artifact>
bool is_less(const SortState& state, const std::vector<typename Artifact::Row>& rows, std::size_t a,
             std::size_t b) {
    bool before = false;
    with_sort_value<Artifact>(state.key, [&](auto get) {
        before = sorts_before(get(rows[a]), get(rows[b]), state.descending);
    });
    return before;
}

// Sorts `list` by the column `get` reads. The column's values are read once
// into a scratch vector beside their indices, so that the sort compares
// values that lie next to each other instead of chasing each index into
// the rows; texts take the text sort, which also lower-cases once.
template <class Row, class Get>
void sort_by_column(std::vector<std::size_t>& list, const std::vector<Row>& rows, Get get,
                    bool descending) {
    using Value = decltype(get(rows.front()));
    if constexpr (std::is_same_v<Value, ExactText> || std::is_same_v<Value, FoldedText>) {
        std::vector<std::string_view> texts;
        texts.reserve(list.size());
        for (std::size_t i : list) texts.push_back(get(rows[i]).text);
        stable_sort_by_text(
            list, texts, std::is_same_v<Value, FoldedText> ? TextOrder::Folded : TextOrder::Exact,
            descending);
    } else {
        std::vector<std::pair<Value, std::size_t>> entries;
        entries.reserve(list.size());
        for (std::size_t i : list) entries.emplace_back(get(rows[i]), i);
        auto before = [descending](const auto& x, const auto& y) {
            return sorts_before(x.first, y.first, descending);
        };
        std::stable_sort(entries.begin(), entries.end(), before);
        for (std::size_t k = 0; k < list.size(); ++k) list[k] = entries[k].second;
    }
}

// The table's kept ranks and order, dropped when its row list is not the
// one they were built over.
template <class Artifact>
TableOrder& kept_order(ViewerApp& app) {
    static_assert(Artifact::COLUMNS.size() <= MAX_TABLE_COLUMNS);
    TableOrder& kept = app.orders[static_cast<std::size_t>(Artifact::TAB)];
    const auto& rows = Artifact::rows(app);
    if (kept.rows_data != rows.data() || kept.rows_size != rows.size()) {
        kept = TableOrder{};
        kept.rows_data = rows.data();
        kept.rows_size = rows.size();
    }
    return kept;
}

// Each row's dense rank under `key`, computed by one stable sort of all
// rows the first time a sort needs it. None for a key of another table.
template <class Artifact>
const std::vector<std::uint32_t>* ranks_for(ViewerApp& app, SortKey key) {
    TableOrder& kept = kept_order<Artifact>(app);
    if (key.table != Artifact::TAB || key.column >= kept.ranks.size()) return nullptr;
    std::vector<std::uint32_t>& ranks = kept.ranks[key.column];
    const auto& rows = Artifact::rows(app);
    const bool own = with_sort_value<Artifact>(key, [&](auto get) {
        if (ranks.size() == rows.size()) return;
        std::vector<std::size_t> all(rows.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        sort_by_column(all, rows, get, false);
        ranks = dense_ranks(all, [&](std::size_t a, std::size_t b) {
            return !sorts_before(get(rows[a]), get(rows[b]), false) &&
                   !sorts_before(get(rows[b]), get(rows[a]), false);
        });
        // An absent time that sorts last ascending also does descending.
        kept.last[key.column].reset();
        if constexpr (std::is_same_v<decltype(get(rows.front())), TimeOrLast>)
            if (!rows.empty() && !get(rows[all.back()]).time)
                kept.last[key.column] = ranks[all.back()];
    });
    return own ? &ranks : nullptr;
}

// The rank under `key` that sorts last in both directions, if any.
template <class Artifact>
std::optional<std::uint32_t> always_last(ViewerApp& app, SortKey key) {
    TableOrder& kept = kept_order<Artifact>(app);
    if (key.table != Artifact::TAB || key.column >= kept.last.size()) return std::nullopt;
    return kept.last[key.column];
}

// Every row of the table in display order for its current sort state,
// kept until the state or the rows change.
template <class Artifact>
const std::vector<std::size_t>& table_display_order(ViewerApp& app) {
    TableOrder& kept = kept_order<Artifact>(app);
    const SortState state = sort_state(app, Artifact::TAB);
    const std::uint16_t key =
        static_cast<std::uint16_t>(static_cast<unsigned>(state.key.table) << 8 | state.key.column);
    if (kept.has_order && kept.order_key == key && kept.order_descending == state.descending)
        return kept.order;
    std::vector<std::size_t> order(Artifact::rows(app).size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (const auto* ranks = ranks_for<Artifact>(app, state.key))
        stable_sort_by_rank(order, *ranks, state.descending, always_last<Artifact>(app, state.key));
    kept.order = std::move(order);
    kept.has_order = true;
    kept.order_key = key;
    kept.order_descending = state.descending;
    return kept.order;
}

template <class Artifact>
void sort_table(ViewerApp& app) {
    std::vector<std::size_t>& list = Artifact::filtered(app);
    const SortState state = sort_state(app, Artifact::TAB);
    if (list.size() >= 2) {
        if (const auto* ranks = ranks_for<Artifact>(app, state.key))
            stable_sort_by_rank(list, *ranks, state.descending,
                                always_last<Artifact>(app, state.key));
    }
    // The next keystroke filters in this state's order.
    (void)table_display_order<Artifact>(app);
}

}  // namespace

const std::vector<std::size_t>& display_order(ViewerApp& app, Tab tab) {
    return with_artifact(tab, [&app](auto artifact) -> const std::vector<std::size_t>& {
        return table_display_order<decltype(artifact)>(app);
    });
}

bool compare_history_rows(const SortState& state, const std::vector<HistoryRow>& rows,
                          std::size_t a, std::size_t b) {
    return is_less<HistoryArtifact>(state, rows, a, b);
}

bool compare_bookmark_rows(const SortState& state, const std::vector<BookmarkRow>& rows,
                           std::size_t a, std::size_t b) {
    return is_less<BookmarksArtifact>(state, rows, a, b);
}

bool compare_download_rows(const SortState& state, const std::vector<DownloadRow>& rows,
                           std::size_t a, std::size_t b) {
    return is_less<DownloadsArtifact>(state, rows, a, b);
}

bool compare_extension_rows(const SortState& state, const std::vector<ExtensionRow>& rows,
                            std::size_t a, std::size_t b) {
    return is_less<ExtensionsArtifact>(state, rows, a, b);
}

void sort_all_tables(ViewerApp& app) {
    for_each_artifact([&](auto artifact) { sort_table<decltype(artifact)>(app); });
}

FirstClick first_click(SortKey key) {
    return with_artifact(key.table, [&](auto artifact) {
        using Artifact = decltype(artifact);
        if (key.column >= Artifact::COLUMNS.size()) return FirstClick::Ascending;
        return Artifact::COLUMNS[key.column].first_click;
    });
}

void apply_header_click(SortState& state, SortKey key) {
    if (state.key == key) {
        state.descending = !state.descending;
        return;
    }
    state.key = key;
    state.descending = first_click(key) == FirstClick::Descending;
}

}  // namespace corvane
