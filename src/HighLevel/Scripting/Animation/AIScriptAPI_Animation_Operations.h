#pragma once
// What the `animation` package does to an object's animation controller, once for both of its
// callers: the script bindings and the native plug-in callbacks read their arguments their own way
// and then call these. A null object is allowed wherever the caller may have found none.

namespace Veldra::EngineCore {

class AnimClip;
class AnimController;
class Object;

namespace AnimationOperations {

// The object's animation controller; null without an object or a controller.
AnimController* GetController(Object const* pObject);
// A blend layer or clip number as the controller takes it: its low 8 bits, so 257 is layer 1 and
// 264 layer 8, which names none.
inline unsigned char ByteFromInteger(unsigned int i) { return static_cast<unsigned char>(i & 0xFF); }
// The controller when iLayer is one of its eight blend layers: the getters and the cursor setters
// read no layer past them. Null otherwise.
AnimController* GetControllerForLayer(Object const* pObject, unsigned char iLayer);
// The cursor of iOther stored into iLayer; nothing unless both are layers of the controller.
void MatchPlaybackCursor(Object const* pObject, unsigned char iLayer, unsigned char iOther);
// The clip of the controller's bank; null without a controller, a bank or that clip.
AnimClip const* GetClip(Object const* pObject, unsigned char iClip);

}  // namespace AnimationOperations
}  // namespace Veldra::EngineCore
