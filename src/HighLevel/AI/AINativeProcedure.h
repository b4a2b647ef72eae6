#pragma once
// The native form of an AI model's procedures: a member function of a plug-in's model class, as the
// plug-in interface declares it. The engine stores, copies and answers these; it never calls them.

namespace VoxX {
class AIModel;
class AIVariable;
}  // namespace VoxX

namespace Veldra::EngineCore {

// Argument count, arguments, results; answers the plug-in's status. Null when unset.
using AINativeProcedure = int (VoxX::AIModel::*)(int iArgumentCount, VoxX::AIVariable const* pArguments,
                                                 VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore
