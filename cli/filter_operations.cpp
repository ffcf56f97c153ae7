// The repair filters as `morvandell-cli edit` operations, made from the filter table.
#include "cli/filter_operations.h"

#include <string>
#include <vector>

#include "cli/selection_operations.h"
#include "editing/signal_filters.h"

namespace morvandell::cli {
namespace {

constexpr std::string_view kRangeSynopsis = "A:B";

// The rows and the option and help texts they view; made once and never moved, so the views
// stay valid for the life of the program.
class FilterOperationTable {
 public:
  FilterOperationTable() {
    const std::span<const SignalFilter* const> filters = RegisteredFilters();
    texts_.reserve(filters.size());
    for (const SignalFilter* filter : filters) {
      std::string help = "\"" + std::string(filter->Caption) + "\"";
      if (filter->TakesRange) help += " on samples A to B";
      texts_.push_back({"--" + std::string(filter->CliName), std::move(help)});
    }
    rows_.reserve(filters.size());
    for (size_t i = 0; i < filters.size(); ++i) {
      const bool range = filters[i]->TakesRange;
      rows_.push_back({.option = texts_[i].option,
                       .synopsis = range ? kRangeSynopsis : std::string_view(),
                       .help = texts_[i].help,
                       .parse = range ? ParseSelection : nullptr,
                       .apply = nullptr,
                       .filter = filters[i]});
    }
  }
  FilterOperationTable(const FilterOperationTable&) = delete;
  FilterOperationTable& operator=(const FilterOperationTable&) = delete;

  std::span<const EditOperation> Rows() const { return rows_; }

 private:
  struct Texts {
    std::string option;
    std::string help;
  };
  std::vector<Texts> texts_;
  std::vector<EditOperation> rows_;
};

}  // namespace

std::span<const EditOperation> FilterOperations() {
  static const FilterOperationTable table;
  return table.Rows();
}

Status ApplyFilter(const SignalFilter& filter, const EditArguments& arguments, Session& session) {
  const EditRequest edit{.Kind = EditKind::Filter, .Filter = &filter};
  if (filter.TakesRange) return EditWithin(arguments, edit, session);
  const Result<Changes> filtered = session.Edit(edit);
  return filtered ? Status() : Status(filtered.error());
}

}  // namespace morvandell::cli
