// "Is contained in" for the expression operator $, with the haystack's
// letters a to z optionally counted as A to Z (for UPPER(field)), without
// building an uppercase copy of the haystack.
#pragma once

#include <string_view>

namespace xbase::detail {

class TextSearch {
  public:
    // REQUIRES: needle outlives this object.
    TextSearch(std::string_view needle, bool foldHaystack);

    bool containedIn(std::string_view haystack) const;

  private:
    bool matchesAt(const char* at) const;

    std::string_view m_needle;
    bool m_fold;
    bool m_impossible = false;  // a lowercase letter can never be found in a folded haystack
};

}  // namespace xbase::detail
