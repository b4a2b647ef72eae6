// The texture's image files: the search by name in each kernel mode, the choice of a reader by the
// file's ending, and the readers' results handed to the device (GFXTextureReader does the reading).

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureReader.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// No back end of this platform reports PVRTC or ETC1 textures: their files are never opened.
bool DeviceTakesPVRTC() { return false; }
bool DeviceTakesETC1() { return false; }

}  // namespace

// Runs Destroy before any check, so a call that ends in false has been through it too. The name is
// then turned into one path without ending for the work path and, where there is one, a second for
// the alternative work path; the mode's loader adds the endings.
bool GFXTexture::Load() {
  Destroy();
  String sPrefix, sBase;
  // A name that cannot be split is used whole as the base.
  if (!GetName().SplitAfterLastSlash(sPrefix, sBase, false)) sBase = GetName();
  // A name from a file or a script never leaves the resources' folder.
  if (!GetName().IsEmpty() && !FileUtils::IsContainedRelativePath(GetName())) {
    Log::Warning(kLogCategoryLoadSave, "Bad resource file name");
    return false;
  }
  ResourceFactory const* pFactory = KernelSettings::GetResourceFactory();
  // The path is work path, prefix, root directory, texture directory, base, joined without
  // separators: each piece has to bring its own closing slash.
  String sFolders = sPrefix;
  if (pFactory) {
    sFolders += pFactory->GetRootDirectory();
    sFolders += pFactory->GetDirectory(kTypeTexture);
  } else {
    sFolders += ResourceFactory::kDefaultRootDirectory;
    sFolders += ResourceFactory::GetDefaultDirectory(kTypeTexture);
  }
  String const sMain = KernelSettings::GetWorkPath() + sFolders + sBase;
  // Left empty when there is no alternative work path, which both loaders take as the sign to skip
  // that place.
  String sAlternative;
  if (KernelSettings::HasAlternativeWorkPath()) sAlternative = KernelSettings::GetAlternativeWorkPath() + sFolders + sBase;

  bool const bFound = KernelSettings::GetMode() == KernelSettings::kModePlayer ? LoadPlayerMode(sMain, sAlternative)
                                                                              : LoadEditorMode(sMain, sAlternative);
  if (!bFound) {
    Log::WarningF(kLogCategoryLoadSave, "Could not load texture '%s'", sBase.GetBuffer());
    return false;
  }
  // Reached as soon as one reader answers true. For a .jpg that means only that its decoder thread
  // has started, so the pixels may not be there yet.
  LoadEditionData();
  return true;
}

// The ending outranks the folder: each kind is tried in the alternative path and then in the main
// one before the next kind gets its turn. A .dds in the main folder therefore wins over a .tga in
// the alternative one. A file that is found but refused does not end the search.
bool GFXTexture::LoadPlayerMode(String const& sMain, String const& sAlternative) {
  using Reader = bool (GFXTexture::*)(String const&);
  struct Kind {
    char const* pExtension;
    Reader pRead;
  };
  // The formats a device keeps compressed come first.
  static Kind const kKinds[] = {{".pvr", &GFXTexture::CreateFromFilePVR}, {".etc", &GFXTexture::CreateFromFileETC},
                                {".ddz", &GFXTexture::CreateFromFileDDZ}, {".dds", &GFXTexture::CreateFromFileDDS},
                                {".jpg", &GFXTexture::CreateFromFileJPG}, {".tga", &GFXTexture::CreateFromFileTGA}};
  for (Kind const& oKind : kKinds) {
    if (!sAlternative.IsEmpty() && (this->*oKind.pRead)(sAlternative + oKind.pExtension)) return true;
    if ((this->*oKind.pRead)(sMain + oKind.pExtension)) return true;
  }
  return false;
}

// Source images come first here, the reverse of the player's order, so that an edited Targa shows
// up at once; .pvr and .etc are not tried.
bool GFXTexture::LoadEditorMode(String const& sMain, String const& sAlternative) {
  // A DDS converted from the Targa since it last changed is the better copy.
  String const sTGA = sMain + ".tga";
  // The Targa's time is taken from the main path, but the DDS is looked for only in the
  // alternative path when there is one.
  String const sDDS = (sAlternative.IsEmpty() ? sMain : sAlternative) + ".dds";
  FileUtils::FileTime oTGATime = {}, oDDSTime = {};
  // The tests run left to right, so the DDS is read only when both files exist and the Targa is
  // strictly older. With equal times, or when the DDS is refused, the loop below decides and
  // starts with the Targa.
  if (FileUtils::FileExists(sTGA) && FileUtils::FileExists(sDDS) && FileUtils::GetFileLastWriteTime(sTGA, oTGATime) &&
      FileUtils::GetFileLastWriteTime(sDDS, oDDSTime) && FileUtils::CompareFileTime(oTGATime, oDDSTime) < 0 &&
      CreateFromFileDDS(sDDS)) {
    return true;
  }
  using Reader = bool (GFXTexture::*)(String const&);
  struct Kind {
    char const* pExtension;
    Reader pRead;
  };
  static Kind const kKinds[] = {{".tga", &GFXTexture::CreateFromFileTGA}, {".jpg", &GFXTexture::CreateFromFileJPG},
                                {".dds", &GFXTexture::CreateFromFileDDS}, {".ddz", &GFXTexture::CreateFromFileDDZ}};
  for (Kind const& oKind : kKinds) {
    if (!sAlternative.IsEmpty() && (this->*oKind.pRead)(sAlternative + oKind.pExtension)) return true;
    if ((this->*oKind.pRead)(sMain + oKind.pExtension)) return true;
  }
  return false;
}

bool GFXTexture::CreateFromFile(String const& sPath) {
  // Only the last three characters count, in either case and without the dot: "wall.Dds" goes to
  // the DDS reader, while "wall.jpeg" ends in "PEG" and is unknown.
  String sEnding = sPath.Right(3);
  sEnding.ToUpper();
  if (sPath.GetLength() >= 3) {
    if (sEnding == "DDZ") return CreateFromFileDDZ(sPath);
    if (sEnding == "DDS") return CreateFromFileDDS(sPath);
    if (sEnding == "ETC") return CreateFromFileETC(sPath);
    if (sEnding == "PVR") return CreateFromFilePVR(sPath);
    if (sEnding == "TGA") return CreateFromFileTGA(sPath);
    if (sEnding == "JPG") return CreateFromFileJPG(sPath);
    // This ending is recognised but its member answers false, so a bitmap fails without the
    // message below.
    if (sEnding == "BMP") return CreateFromFileBMP(sPath);
  }
  Log::Warning(kLogCategoryLoadSave, "Unknown texture file format");
  return false;
}

// The limit given to every reader. The caps are consulted only once the device is initialised;
// with sides of 4096 and 8192 in them the answer is 8192.
unsigned int GFXTexture::LargestSide() {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  if (!pDevice || !pDevice->IsInitialized()) return GFXTextureReader::kLargestSide;
  GFXDevice::Caps const& oCaps = *pDevice->GetCaps();
  return oCaps.iMaxTextureSize > oCaps.iMaxRectangleTextureSize ? oCaps.iMaxTextureSize : oCaps.iMaxRectangleTextureSize;
}

String GFXTexture::GetBaseName() const {
  String sPrefix, sBase;
  return GetName().SplitAfterLastSlash(sPrefix, sBase, false) ? sBase : GetName();
}

// The image still owns its block, which is freed when the caller's local goes out of scope.
// CreateFromMemory must therefore be done with the pointer when it returns.
bool GFXTexture::CreateFromImage(GFXTextureImage const& oImage) {
  return CreateFromMemory(static_cast<Format>(oImage.iFormat), kUsageStatic, oImage.iWidth, oImage.iHeight, oImage.pData,
                          oImage.iMipMapCount, oImage.bAllowCompression, 0);
}

bool GFXTexture::CreateFromFileDDS(String const& sPath) {
  GFXTextureImage oImage;
  return GFXTextureReader::ReadDDS(sPath, LargestSide(), oImage) && CreateFromImage(oImage);
}

bool GFXTexture::CreateFromFileDDZ(String const& sPath) {
  GFXTextureImage oImage;
  return GFXTextureReader::ReadDDZ(sPath, LargestSide(), oImage) && CreateFromImage(oImage);
}

bool GFXTexture::CreateFromFileETC(String const& sPath) {
  if (!DeviceTakesETC1()) return false;
  GFXTextureImage oImage;
  // The flag chooses between the two contents of the shared header: true asks for ETC1 blocks,
  // false for PVRTC data.
  return GFXTextureReader::ReadPVR(sPath, true, LargestSide(), oImage) && CreateFromImage(oImage);
}

bool GFXTexture::CreateFromFilePVR(String const& sPath) {
  if (!DeviceTakesPVRTC()) return false;
  GFXTextureImage oImage;
  return GFXTextureReader::ReadPVR(sPath, false, LargestSide(), oImage) && CreateFromImage(oImage);
}

bool GFXTexture::CreateFromFileTGA(String const& sPath) {
  GFXTextureImage oImage;
  return GFXTextureReader::ReadTGA(sPath, LargestSide(), oImage) && CreateFromImage(oImage);
}

// Answers true once decoding has begun, unlike the other members, which have handed their pixels
// on by then.
bool GFXTexture::CreateFromFileJPG(String const& sPath) {
  ImageUtils::JPGDecompressor* pStarted = nullptr;
  if (!GFXTextureReader::ReadJPG(sPath, LargestSide(), pStarted)) return false;
  // The former decoder goes only after the new one has started, so a refused file leaves it in
  // place.
  DeleteDecompressor();
  pJPGDecompressor = pStarted;
  // The factory's pending pass collects the picture once the thread has ended.
  if (ResourceFactory* pFactory = KernelSettings::GetResourceFactory()) pFactory->AddPendingResource(this);
  return true;
}

bool GFXTexture::CreateFromFileBMP(String const&) { return false; }

}  // namespace Veldra::EngineCore
