/*
 * Declares the functions through which a native plug-in reads, edits and exchanges XML documents.
 * Each has the shape of VoxX::AICallback, so it can be entered in a plug-in's engine-function
 * table. A plug-in starts from a document handle, gets the root element from it and moves on by
 * the handles that each call returns.
 */
#pragma once
// The native callbacks of the `xml` package: documents, elements and attributes reached through
// handles, edited and exchanged with the script twins' operations.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::NativeXML {

// One place for the signature, which must match AICallback. The macro is undefined again after the
// list so that it does not reach files that include this header.
#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetRootElement);
VOX_NATIVE_CALLBACK(GetElementName);
VOX_NATIVE_CALLBACK(SetElementName);
VOX_NATIVE_CALLBACK(GetElementValue);
VOX_NATIVE_CALLBACK(SetElementValue);
VOX_NATIVE_CALLBACK(GetElementChildCount);
VOX_NATIVE_CALLBACK(GetElementChildAt);
VOX_NATIVE_CALLBACK(GetElementAttributeCount);
VOX_NATIVE_CALLBACK(GetElementAttributeAt);
VOX_NATIVE_CALLBACK(GetElementAttributeWithName);
VOX_NATIVE_CALLBACK(GetElementParent);
VOX_NATIVE_CALLBACK(GetElementFirstChild);
VOX_NATIVE_CALLBACK(GetElementNextSibling);
VOX_NATIVE_CALLBACK(GetElementFirstChildWithName);
VOX_NATIVE_CALLBACK(GetElementNextSiblingWithName);
VOX_NATIVE_CALLBACK(AppendElementChild);
VOX_NATIVE_CALLBACK(InsertElementChildAt);
VOX_NATIVE_CALLBACK(AppendElementChildElement);
// Takes the index before the child element.
VOX_NATIVE_CALLBACK(InsertElementChildElementAt);
VOX_NATIVE_CALLBACK(RemoveElementChildAt);
VOX_NATIVE_CALLBACK(RemoveElementChild);
VOX_NATIVE_CALLBACK(AppendElementAttribute);
VOX_NATIVE_CALLBACK(RemoveElementAttributeAt);
VOX_NATIVE_CALLBACK(RemoveElementAttribute);
VOX_NATIVE_CALLBACK(GetAttributeName);
VOX_NATIVE_CALLBACK(SetAttributeName);
VOX_NATIVE_CALLBACK(GetAttributeValue);
VOX_NATIVE_CALLBACK(SetAttributeValue);
// Short names such as this one and Send rely on the NativeXML namespace to stay apart from others.
VOX_NATIVE_CALLBACK(Empty);
VOX_NATIVE_CALLBACK(ToString);
VOX_NATIVE_CALLBACK(CreateFromString);
VOX_NATIVE_CALLBACK(Send);
VOX_NATIVE_CALLBACK(Receive);
VOX_NATIVE_CALLBACK(GetSendStatus);
VOX_NATIVE_CALLBACK(GetReceiveStatus);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeXML
