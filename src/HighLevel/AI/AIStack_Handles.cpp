// The temporary handles of an AI stack, and how they learn that an item they name has gone.
//
// Each stack keeps the set of items its entries name. An item that is freed tells ItemLifetime, which
// calls ForgetItem: one set lookup per stack, and only for an item some entry names a walk over the
// entries to empty them. Using a handle therefore costs what it always did, an index into the table.
// Items may be freed on other threads (a loader dropping the last reference to a mesh), so the sets
// and the stack list are kept under one lock.

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "LowLevel/Core/ItemLifetime.h"

namespace Veldra::EngineCore {

namespace {

// Never destroyed: a stack may outlive the statics of this file when the process ends.
std::mutex& NamedItemsLock() {
  static auto* pLock = new std::mutex;
  return *pLock;
}

std::vector<AIStack*>& Stacks() {
  static auto* pStacks = new std::vector<AIStack*>;
  return *pStacks;
}

// Server and session entries hold a name's checksum where the others hold an address: they name no
// memory that could go.
bool NamesMemory(unsigned int iKind) { return iKind != Handle::kKindServer && iKind != Handle::kKindSession; }

}  // namespace

void AIStack::ListStack() {
  std::lock_guard<std::mutex> oGuard(NamedItemsLock());
  Stacks().push_back(this);
  ItemLifetime::SetListener(&AIStack::ForgetItem);
}

void AIStack::UnlistStack() {
  std::lock_guard<std::mutex> oGuard(NamedItemsLock());
  auto& aStacks = Stacks();
  aStacks.erase(std::remove(aStacks.begin(), aStacks.end(), this), aStacks.end());
}

unsigned int AIStack::CreateTemporaryHandle(unsigned int iKind, void* pValue) {
  if (aTemporaryHandles.Add(Handle(iKind, pValue)) == Array<Handle>::kInvalidIndex) return kInvalidHandle;
  if (pValue && NamesMemory(iKind)) {
    std::lock_guard<std::mutex> oGuard(NamedItemsLock());
    try {
      if (oNamedItems.insert(pValue).second) ItemLifetime::AddNamed(1);
    } catch (std::bad_alloc const&) {
      // An entry whose item could not be watched would outlive it: it is not handed out.
      aTemporaryHandles.RemoveLast();
      return kInvalidHandle;
    }
  }
  return aTemporaryHandles.GetCount();
}

void AIStack::ClearTemporaryHandles() {
  aTemporaryHandles.RemoveAll(false);
  if (oNamedItems.empty()) return;
  std::lock_guard<std::mutex> oGuard(NamedItemsLock());
  ItemLifetime::RemoveNamed(static_cast<unsigned int>(oNamedItems.size()));
  // Clearing costs the bucket count: a call that once named thousands of items must not make every
  // later call pay for them.
  if (oNamedItems.bucket_count() > 1024) std::unordered_set<void const*>().swap(oNamedItems);
  else oNamedItems.clear();
}

void AIStack::TruncateTemporaryHandles(unsigned int iCount) {
  if (iCount < aTemporaryHandles.GetCount()) aTemporaryHandles.RemoveAt(iCount, aTemporaryHandles.GetCount() - iCount);
}

void AIStack::ForgetItem(void const* pItem) {
  std::lock_guard<std::mutex> oGuard(NamedItemsLock());
  for (AIStack* pStack : Stacks()) {
    if (pStack->oNamedItems.erase(pItem) == 0) continue;
    ItemLifetime::RemoveNamed(1);
    for (unsigned int i = 0; i < pStack->aTemporaryHandles.GetCount(); ++i) {
      Handle& oEntry = pStack->aTemporaryHandles[i];
      if (oEntry.GetValue() == pItem && NamesMemory(oEntry.GetFlags())) oEntry = Handle();
    }
  }
}

}  // namespace Veldra::EngineCore
