#include "main/model/sort.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "main/model/artifacts.h"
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
    std::strong_ordering order = std::strong_ordering::equal;
    with_sort_value<Artifact>(
        state.key, [&](auto get) { order = compare_values(get(rows[a]), get(rows[b])); });
    return state.descending ? order > 0 : order < 0;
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
            const std::strong_ordering order = compare_values(x.first, y.first);
            return descending ? order > 0 : order < 0;
        };
        std::stable_sort(entries.begin(), entries.end(), before);
        for (std::size_t k = 0; k < list.size(); ++k) list[k] = entries[k].second;
    }
}

template <class Artifact>
void sort_table(ViewerApp& app) {
    std::vector<std::size_t>& list = Artifact::filtered(app);
    const SortState& state = sort_state(app, Artifact::TAB);
    if (list.size() < 2) return;
    with_sort_value<Artifact>(state.key, [&](auto get) {
        sort_by_column(list, Artifact::rows(app), get, state.descending);
    });
}

}  // namespace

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
