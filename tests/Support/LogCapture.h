#pragma once
// Collects what the engine reports, for tests that check a warning or message was (or was not) given:
// install RecordWarning / RecordMessage as the log's callbacks and clear the lists between cases.

#include <string>
#include <vector>

namespace Veldra::Testing {

inline std::vector<std::string> gWarnings;
inline std::vector<std::string> gMessages;

inline void RecordWarning(int, char const* pText) { gWarnings.push_back(pText); }
inline void RecordMessage(int, char const* pText) { gMessages.push_back(pText); }

// Whether any of the texts holds sPart.
inline bool Contains(std::vector<std::string> const& aTexts, std::string const& sPart) {
  for (std::string const& s : aTexts) {
    if (s.find(sPart) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Veldra::Testing
