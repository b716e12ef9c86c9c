#pragma once

#include <string>
#include <string_view>
#include <vector>

// A pass over the document's text before it is mapped onto records, for what the mapped records can
// no longer show: a key written twice in one object (the parser would silently keep the last), a
// negative number where only amounts, costs, counts and times live.
// Every problem names its JSON path; the list is bounded however bad the text is.
class DocumentScan {
  public:
    static constexpr std::size_t kMaxErrors = 100;

    /// One message per problem, each starting with "`documentName`: $...: ". Malformed text gives
    /// no messages here: the parser reports it.
    static std::vector<std::string> problems(std::string_view text, const std::string& documentName);
};
