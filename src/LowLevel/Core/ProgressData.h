#pragma once
// The progress of a long operation (a document parse, a pack build, a mesh generation) as a user
// interface on another thread watches it: a position within a maximum, a title, an action, a step
// with its description and step titles, a cancel request, and the active child operation.
//
// The operation's own thread changes the values and tests the cancel flag between steps; a watcher
// reads them and may set the cancel flag. Numbers and the cancel flag are atomic; texts, step titles
// and the children are changed and read under the object's busy lock, which readers wait on, so a
// watcher never reads a text that is being replaced. The callback runs on the changing thread,
// outside the lock, after every change of a position or a text.
//
// Children are not owned: each stays alive until it is removed (RemoveProgressChild) or the parent
// is reset. The last child is the active one.

#include <atomic>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class ProgressData {
public:
  using CallBack = void (*)();

  ProgressData();
  // Copies every value; the copy has its own list of the same children and a lock of its own.
  ProgressData(ProgressData const& other);
  // Asks the active child (or this operation) to stop.
  virtual ~ProgressData();
  ProgressData& operator=(ProgressData const& other);

  void SetProgressPosition(unsigned int iPosition);
  void SetProgressMaxPosition(unsigned int iMaxPosition);
  unsigned int GetProgressPosition() const { return iPosition.load(std::memory_order_relaxed); }
  unsigned int GetProgressMaxPosition() const { return iMaxPosition.load(std::memory_order_relaxed); }
  // Without a callback.
  void SetProgressStep(unsigned int iNewStep) { iStep.store(iNewStep, std::memory_order_relaxed); }
  unsigned int GetProgressStep() const { return iStep.load(std::memory_order_relaxed); }

  void SetProgressTitle(String const& sText);
  void SetProgressAction(String const& sText);
  void SetProgressStepDescr(String const& sText);
  String GetProgressTitle() const;
  String GetProgressAction() const;
  String GetProgressStepDescr() const;

  void AddProgressStepTitle(String const& sText);
  // Replaces the title at the index, or appends one title when the index is past the end.
  void SetProgressStepTitleAt(unsigned int iIndex, String const& sText);
  // An empty string for an index past the end.
  String GetProgressStepTitleAt(unsigned int iIndex) const;
  unsigned int GetProgressStepCount() const;

  // The cancel request, and its address for a watcher that sets it.
  bool GetProgressState() const { return bCancel.load(std::memory_order_acquire); }
  std::atomic<bool>* GetProgressCancel() { return &bCancel; }
  // Sets the cancel flag of the active child, or this operation's own when it has none.
  void StopProgress();

  // Makes this the child's parent and the child the active one; a null child is ignored.
  void AddProgressChild(ProgressData* pChild);
  // Drops the active child, taking over its cancel flag; nothing without a child.
  void RemoveProgressChild();
  // The active child, or this operation when it has none.
  ProgressData* GetProgressObject();
  ProgressData* GetParentProgress() const { return pParent; }
  bool HasChild() const;

  void SetProgressCallBack(CallBack pFunction) { pCallBack.store(pFunction, std::memory_order_release); }
  // Whether a change runs code beyond this record: without a callback it only stores the number.
  bool HasProgressCallBack() const { return pCallBack.load(std::memory_order_relaxed) != nullptr; }
  // Clears the cancel flag, the numbers, the texts, the step titles and the children; the callback
  // stays.
  void ResetProgress();

private:
  void SetText(String& sTarget, String const& sText);
  String GetText(String const& sSource) const;
  void Notify() const;
  void CopyFrom(ProgressData const& other);

  std::atomic<unsigned int> iPosition;
  std::atomic<unsigned int> iMaxPosition;
  Array<String> aStepTitles;  // under oBusy
  String sStepDescr;          // under oBusy
  std::atomic<unsigned int> iStep;
  String sAction;                     // under oBusy
  String sTitle;                      // under oBusy
  Array<ProgressData*> aChildren;     // under oBusy; not owned
  ProgressData* pParent;              // not owned
  mutable Thread::Mutex oBusy;        // held while a text, a step title or the children change or are read
  std::atomic<bool> bCancel;
  std::atomic<CallBack> pCallBack;
};

}  // namespace Veldra::EngineCore
