// The controller's record in the object record. Its fields depend on the object's version:
//
//   field                                     present when
//   u32 section size                          always
//   string: the bank's name (empty: none)     always
//   string: the object channel's name         version > 29
//   u32: the controller flags                 version > 36
//   f32 x 4: minimum and maximum update       version > 36
//     intervals, their screen sizes
//
// Versions 37 to 39 or-in flag 0x8 and versions up to 40 flag 0x2, so older objects ignore the scale
// tracks of joints. Playback state is never stored: a loaded controller plays as a new one, except
// that its bank's first clip gives channel 0 its range.

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimController.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

bool AnimController::Load(File& oFile, unsigned char iObjectVersion) {
  oFile.BeginReadSection();
  SetAnimBank(nullptr);
  String sBankName;
  oFile >> sBankName;
  if (iObjectVersion > 29) {
    String sChannel;
    oFile >> sChannel;
    SetObjectChannel(sChannel);
  }
  // Fields the section has no room for keep their defaults rather than take the next record's bytes.
  if (iObjectVersion > 36 && oFile.GetBytesLeft() >= 20) {
    oFile >> iFlags >> fMinUpdateInterval >> fMaxUpdateInterval >> fMinUpdateIntervalScreenSize >>
        fMaxUpdateIntervalScreenSize;
  }
  if (iObjectVersion >= 37 && iObjectVersion <= 39) iFlags |= kFlagOldRecord;
  if (iObjectVersion <= 40) iFlags |= kFlagIgnoreScaleTracks;
  ResourceFactory* pFactory = Resource::GetFactory();
  if (!sBankName.IsEmpty() && pFactory) {
    String const sFullName = Kernel::GetInstance()->GetPackName() + sBankName;
    if (Resource* pFound = pFactory->GetResource(Resource::kTypeAnimBank, sFullName)) {
      SetAnimBank(static_cast<AnimBank*>(pFound));
      pFound->Release();
    }
  }
  oFile.EndReadSection();
  return true;
}

bool AnimController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile << (pBank ? pBank->GetNameForSave() : String()) << sObjectChannel << iFlags << fMinUpdateInterval
        << fMaxUpdateInterval << fMinUpdateIntervalScreenSize << fMaxUpdateIntervalScreenSize;
  oFile.EndWriteSection();
  return true;
}

}  // namespace Veldra::EngineCore
