/*
 * Answers each access check with kCouldNotAsk, whatever path is given.
 */
#include "Platform/ParentalControls.h"

namespace Veldra::Platform {

ParentalControls::Answer ParentalControls::VerifyAccess(char const*) { return Answer::kCouldNotAsk; }

}  // namespace Veldra::Platform
