#pragma once
// What the `projector` package does to a projector, once for both of its callers: the script
// bindings and the native plug-in callbacks read their arguments their own way and then call these,
// so that a plug-in and a script asking the same thing get the same answer. A null object or
// projector is allowed wherever the caller may have found none, and changes nothing.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class MOVMovie;
class Object;
class ObjectProjectorAttributes;

namespace ProjectorOperations {

// The projector attributes of an object whose type has the projector bit; null for any other object.
ObjectProjectorAttributes* GetProjector(Object* pObject);
// The movie of a projector whose map is one; null otherwise.
MOVMovie* GetMapMovie(ObjectProjectorAttributes* pProjector);
// Red, green and blue from numbers where 0 is none and 1 full, made bytes as GFXColor makes them; the
// opacity byte stays as it is.
void SetColor(ObjectProjectorAttributes* pProjector, float r, float g, float b);
// An empty name removes the map whatever the kind. Otherwise the resource of the kind's type (1
// texture, 2 texture clip, 3 render map, 4 movie, 5 pixel map) is looked up by the name as the
// running model sees it (its namespaces before it) and becomes the map; another kind, or a name that
// finds nothing, keeps the map there is.
void SetMap(ObjectProjectorAttributes* pProjector, String const& sName, unsigned char iKind);

}  // namespace ProjectorOperations
}  // namespace Veldra::EngineCore
