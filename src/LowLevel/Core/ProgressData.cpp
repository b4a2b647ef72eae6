/*
 * Carries an operation's progress between the thread that does the work and those that watch it.
 * Numbers are stored atomically and texts under the lock. The lock is let go before the callback
 * runs, so the callback may call the getters. Child operations form a list whose last entry
 * receives cancel requests; removing it hands its flag up to the parent.
 */
#include "LowLevel/Core/ProgressData.h"

namespace Veldra::EngineCore {

namespace {

// Holds the mutex for a scope, so early returns release it and a returned copy is finished before
// the unlock.
class BusyLock {
public:
  explicit BusyLock(Thread::Mutex& oMutex) : rMutex(oMutex) { rMutex.Lock(); }
  ~BusyLock() { rMutex.Unlock(); }
  BusyLock(BusyLock const&) = delete;
  BusyLock& operator=(BusyLock const&) = delete;

private:
  Thread::Mutex& rMutex;
};

}  // namespace

ProgressData::ProgressData()
    : iPosition(0), iMaxPosition(0), iStep(0), pParent(nullptr), bCancel(false), pCallBack(nullptr) {
  ResetProgress();
}

ProgressData::ProgressData(ProgressData const& other)
    : iPosition(0), iMaxPosition(0), iStep(0), pParent(nullptr), bCancel(false), pCallBack(nullptr) {
  CopyFrom(other);
}

ProgressData::~ProgressData() { StopProgress(); }

ProgressData& ProgressData::operator=(ProgressData const& other) {
  // Copying an object onto itself would lock the same mutex twice.
  if (&other != this) CopyFrom(other);
  return *this;
}

void ProgressData::CopyFrom(ProgressData const& other) {
  BusyLock oMine(oBusy);
  BusyLock oTheirs(other.oBusy);
  // The number setters do not take the lock, so a copy made during work may pair a new position
  // with an old maximum.
  iPosition.store(other.iPosition.load());
  iMaxPosition.store(other.iMaxPosition.load());
  aStepTitles = other.aStepTitles;
  sStepDescr = other.sStepDescr;
  iStep.store(other.iStep.load());
  sAction = other.sAction;
  sTitle = other.sTitle;
  aChildren = other.aChildren;
  pParent = other.pParent;
  bCancel.store(other.bCancel.load());
  pCallBack.store(other.pCallBack.load());
}

void ProgressData::Notify() const {
  // Loaded once, so a callback cleared by another thread between the test and the call cannot turn
  // into a null call.
  CallBack pFunction = pCallBack.load(std::memory_order_acquire);
  if (pFunction) pFunction();
}

void ProgressData::SetProgressPosition(unsigned int iNewPosition) {
  iPosition.store(iNewPosition, std::memory_order_relaxed);
  Notify();
}

void ProgressData::SetProgressMaxPosition(unsigned int iNewMaxPosition) {
  iMaxPosition.store(iNewMaxPosition, std::memory_order_relaxed);
  Notify();
}

void ProgressData::SetText(String& sTarget, String const& sText) {
  {
    BusyLock oLock(oBusy);
    sTarget = sText;
  }
  Notify();
}

String ProgressData::GetText(String const& sSource) const {
  BusyLock oLock(oBusy);
  return sSource;
}

void ProgressData::SetProgressTitle(String const& sText) { SetText(sTitle, sText); }
void ProgressData::SetProgressAction(String const& sText) { SetText(sAction, sText); }
void ProgressData::SetProgressStepDescr(String const& sText) { SetText(sStepDescr, sText); }
String ProgressData::GetProgressTitle() const { return GetText(sTitle); }
String ProgressData::GetProgressAction() const { return GetText(sAction); }
String ProgressData::GetProgressStepDescr() const { return GetText(sStepDescr); }

void ProgressData::AddProgressStepTitle(String const& sText) {
  {
    BusyLock oLock(oBusy);
    aStepTitles.Add(sText);
  }
  Notify();
}

void ProgressData::SetProgressStepTitleAt(unsigned int iIndex, String const& sText) {
  {
    BusyLock oLock(oBusy);
    // With two titles, index 7 appends at index 2; the gap is not filled.
    if (iIndex < aStepTitles.GetCount()) aStepTitles.SetAt(iIndex, sText);
    else aStepTitles.Add(sText);
  }
  Notify();
}

String ProgressData::GetProgressStepTitleAt(unsigned int iIndex) const {
  BusyLock oLock(oBusy);
  if (iIndex >= aStepTitles.GetCount()) return String();
  return aStepTitles[iIndex];
}

unsigned int ProgressData::GetProgressStepCount() const {
  BusyLock oLock(oBusy);
  return aStepTitles.GetCount();
}

void ProgressData::StopProgress() {
  BusyLock oLock(oBusy);
  // Only the last direct child is flagged, not its own children, and this operation's flag stays
  // as it was until RemoveProgressChild copies the child's.
  ProgressData* pTarget = aChildren.IsEmpty() ? this : aChildren.GetLast();
  pTarget->bCancel.store(true, std::memory_order_release);
}

void ProgressData::AddProgressChild(ProgressData* pChild) {
  if (!pChild) return;
  BusyLock oLock(oBusy);
  pChild->pParent = this;
  aChildren.Add(pChild);
}

void ProgressData::RemoveProgressChild() {
  BusyLock oLock(oBusy);
  if (aChildren.IsEmpty()) return;
  // Read while the child is still in the list; a cancel sent to the child is from here on seen by
  // this operation too.
  bCancel.store(aChildren.GetLast()->bCancel.load(std::memory_order_acquire), std::memory_order_release);
  aChildren.RemoveLast();
}

ProgressData* ProgressData::GetProgressObject() {
  BusyLock oLock(oBusy);
  return aChildren.IsEmpty() ? this : aChildren.GetLast();
}

bool ProgressData::HasChild() const {
  BusyLock oLock(oBusy);
  return !aChildren.IsEmpty();
}

void ProgressData::ResetProgress() {
  // pParent is left alone and no callback runs. Children are only dropped from the list; their
  // flags and parent pointers do not change.
  BusyLock oLock(oBusy);
  bCancel.store(false, std::memory_order_release);
  iPosition.store(0, std::memory_order_relaxed);
  iMaxPosition.store(0, std::memory_order_relaxed);
  iStep.store(0, std::memory_order_relaxed);
  aStepTitles.RemoveAll();
  sStepDescr.Empty();
  sAction.Empty();
  sTitle.Empty();
  aChildren.RemoveAll();
}

}  // namespace Veldra::EngineCore
