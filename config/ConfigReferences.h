#pragma once

#include <string>
#include <vector>

#include "config/Config.h"

// Checks that everything a row names is there: every prop of a cost, reward or pool is a `Prop` row,
// every hero's fragment is a prop, every hero, island and task a row names exists, the islands up to
// `Const.maxIslandNum` have rows; and, apart, that every text key a row names is written in both
// languages (as is every text one language has). A dangling reference would otherwise show up as a missing
// picture, a raw key or a lookup that answers nothing in the middle of play.
class ConfigReferences {
  public:
    /// One message per problem, each starting with "`documentName`: $.<Table>...: ", at most
    /// `kMaxErrors` and a closing count.
    static constexpr std::size_t kMaxErrors = 100;
    static std::vector<std::string> problems(const Config::ConfigRoot& root, const std::string& documentName);
    static std::vector<std::string> textProblems(const Config::ConfigRoot& root,
                                                 const std::string& documentName);
};
