#pragma once

#include <cstddef>

namespace marking {

// Whether entry i of a table that is looked up by an enum holds the enum's
// value i, so that a lookup by index finds its own entry.
template <typename Table, typename Member>
constexpr bool InEnumOrder(const Table &table, Member member) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (static_cast<std::size_t>(table[i].*member) != i)
      return false;
  return true;
}

} // namespace marking
