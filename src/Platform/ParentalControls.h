#pragma once
// The operating system's parental access check of a game before it starts. This platform has no such
// service: the check answers that it could not ask, and the start goes on.

namespace Veldra::Platform {

class ParentalControls {
public:
  enum class Answer { kAllowed, kDenied, kCouldNotAsk };
  // Whether the current user may play the game in the pack file.
  static Answer VerifyAccess(char const* pPackPath);
};

}  // namespace Veldra::Platform
