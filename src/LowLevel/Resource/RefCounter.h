#pragma once
// The intrusive reference count of resources, games, players, HUD trees, scenes and graphics
// buffers. Whoever creates an object holds its first reference; each holder that keeps a pointer
// adds one and gives it back with Release, which each concrete class supplies because only it knows
// how its block was allocated.

namespace Veldra::EngineCore {

class RefCounter {
public:
  RefCounter() : iRefCount(1) {}
  // A copy starts with the source's count, as the engine's copies of counted objects always have.
  RefCounter(RefCounter const& other) : iRefCount(other.iRefCount) {}
  RefCounter& operator=(RefCounter const& other) {
    iRefCount = other.iRefCount;
    return *this;
  }

  // Gives up one reference; the last one destroys the object and frees its block.
  virtual void Release() = 0;
  virtual ~RefCounter() = default;

  void AddRef() { ++iRefCount; }
  unsigned int GetRefCount() const { return iRefCount; }

  // Makes a holder's counted pointer point at pNew: the held object (when another one) gives up the
  // holder's reference and the new one (when not null) gets one. Setting the object already held
  // changes nothing.
  template <typename T>
  static void SetHeld(T*& pHeld, T* pNew) {
    if (pNew == pHeld) return;
    if (pHeld) pHeld->Release();
    pHeld = pNew;
    if (pNew) pNew->AddRef();
  }

protected:
  // For Release: takes one reference away and answers true when it was the last.
  bool DropReference() { return --iRefCount == 0; }

private:
  unsigned int iRefCount;
};

// One reference held for a scope. An operation that calls out (to the host, to scripts) holds its
// object this way, so that a callee that lets the object go frees it only when the operation ends,
// never under the operation's feet.
class ScopedReference {
public:
  explicit ScopedReference(RefCounter* pObject) : pHeld(pObject) {
    if (pHeld) pHeld->AddRef();
  }
  ~ScopedReference() {
    if (pHeld) pHeld->Release();
  }
  ScopedReference(ScopedReference const&) = delete;
  ScopedReference& operator=(ScopedReference const&) = delete;

private:
  RefCounter* pHeld;
};

}  // namespace Veldra::EngineCore
