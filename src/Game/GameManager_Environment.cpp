// Player environments: a user's saved variables, loaded from and saved to the environment server
// when the network environment names one, else kept in ".zps" files in the saves folder. Player
// files go to the data server, else into the saves folder.
//
// Names come from scripts: a name that would leave the saves folder ("/", "\", "..", a zero byte) is
// refused. Files come from disk: every count and size is checked before anything is allocated.
//
// Scripts choose the names and the bytes, so local saves are held to the saves' bounds
// (SavesBounds.h), checked before anything is written.

#include <cstdint>
#include <cstring>

#include "Game/GameManager.h"
#include "Engine/SystemInfo.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "LowLevel/Core/Compressor.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkManager.h"

namespace Veldra::ClientCore {

using EngineCore::AIVariable;
using EngineCore::Buffer;
using EngineCore::FileUtils;
using EngineCore::GamePlayer;
using EngineCore::Log;
using EngineCore::String;
using EngineCore::KernelSettings;

namespace {

// Messages about local save files are logged under this category too, not just those about server
// traffic.
constexpr int kLogCategoryHTTP = 102;
constexpr unsigned char kFormatXML = 1;
constexpr unsigned char kFormatTable = 2;
// A ".zps" file starts with one format byte and the four-byte size of the inflated data; the zlib
// stream begins at offset 5.
constexpr unsigned int kHeaderSize = 5;
// zlib cannot inflate beyond about 1032 times its input; a larger stated size is a lie.
constexpr unsigned long long kMostInflation = 1032;
// This cap matters for larger files: from about 65 KB of zlib data on, the inflation ratio alone
// would let a file claim more than 64 MiB (67108864 / 1032 is about 65028).
constexpr unsigned int kMostEnvironmentBytes = 64u * 1024u * 1024u;

// Progress of a player's variable: a request marks it kLoading or kSaving first, and the local
// file path then settles it as kReady or kNone before returning.
enum Status : unsigned short { kReady = 0, kNone = 1, kLoading = 2, kSaving = 3 };

// The strlen comparison finds a zero byte inside the name, since strlen stops there while
// GetLength counts on. An empty name is refused as well, and ".." is refused anywhere, so "a..b"
// fails while "save.1" passes.
bool IsSafeName(String const& sName, char const* pWhat) {
  bool bSafe = !sName.IsEmpty() && std::strlen(sName.GetBuffer()) == sName.GetLength() &&
               sName.FindFirstOf("/\\") < 0 && sName.FindFirst("..") < 0;
  if (!bSafe) Log::WarningF(kLogCategoryHTTP, "Refused player %s name %s.", pWhat, sName.GetBuffer());
  return bSafe;
}

// Only a pattern holding a star goes through wildcard matching; without one the name must be
// equal, so "score" does not pick up "score2".
bool Matches(String const& sName, String const& sPattern) {
  return sPattern.FindFirst("*") >= 0 ? sName.Match(sPattern.GetBuffer()) : sName == sPattern;
}

// Gives that status to each of the player's variables that the pattern names and that holds a value.
void MarkVariables(GamePlayer& oPlayer, String const& sPattern, Status eStatus) {
  for (unsigned int i = 0; i < oPlayer.GetEnvironmentVariableCount(); ++i) {
    String const* pVariable = oPlayer.GetEnvironmentVariableNameAt(i);
    AIVariable const* pValue = oPlayer.GetEnvironmentVariableAt(i);
    // Nil variables keep their status, so a request does not show them as loading or saving.
    if (pVariable && pValue && pValue->GetType() != AIVariable::kTypeNil && Matches(*pVariable, sPattern))
      oPlayer.SetEnvironmentVariableStatus(*pVariable, eStatus);
  }
}

// The variable's text as a form value.
String FormText(AIVariable const& oValue) {
  // Numbers come out with six decimals, 1.5 as "1.500000". A type without a case here, nil
  // included, gives an empty text, so the form field is still sent but without a value.
  String sText;
  switch (oValue.GetType()) {
    case AIVariable::kTypeNumber: sText.Format("%f", static_cast<double>(oValue.GetNumberValue())); break;
    case AIVariable::kTypeString: sText = oValue.GetStringValue(); break;
    case AIVariable::kTypeBoolean: sText = oValue.GetBooleanValue() ? "true" : "false"; break;
    default: break;
  }
  return sText;
}

// The count includes the closing zero: "ab" is written as the count 3 followed by 'a', 'b' and 0,
// seven bytes in all. TableReader::ReadString relies on both the count and that zero.
void WriteString(Buffer& oOut, String const& sText) {
  unsigned int iCount = sText.GetLength() + 1;
  oOut.AddData(4, &iCount);
  oOut.AddData(iCount, sText.GetBuffer());
}

// Bounds-checked cursor over a table. It keeps a pointer into the buffer, not a copy, so the
// buffer must outlive the reader and stay unchanged meanwhile. iAt never passes iSize, which keeps
// the subtraction iSize - iAt from wrapping.
class TableReader {
public:
  explicit TableReader(Buffer const& oData) : pData(oData.GetDataAt(0)), iSize(oData.GetDataSize()) {}
  bool Read(void* pOut, unsigned int iCount) {
    // Compared with what is left rather than as iAt + iCount > iSize, because that sum can wrap:
    // at offset 4 of 10 bytes a count of 0xFFFFFFFF would add up to 3 and pass, whereas here it is
    // checked against 6 and refused.
    if (iCount > iSize - iAt) return false;
    std::memcpy(pOut, pData + iAt, iCount);
    iAt += iCount;
    return true;
  }
  bool ReadString(String& sText) {
    unsigned int iCount = 0;
    // The zero count must be ruled out before the last byte is looked at, or the index would fall
    // before the string. A failure can leave the cursor past the count, so the caller has to give
    // up on the table, as ReadEnvironmentTable does.
    if (!Read(&iCount, 4) || iCount == 0 || iCount > iSize - iAt || pData[iAt + iCount - 1] != 0) return false;
    sText = String();
    // The closing zero is checked but not copied, so the length is iCount - 1.
    sText.AddData(iCount - 1, reinterpret_cast<char const*>(pData + iAt));
    iAt += iCount;
    return true;
  }
  unsigned int Left() const { return iSize - iAt; }

private:
  unsigned char const* pData;
  unsigned int iSize;
  unsigned int iAt = 0;
};

}  // namespace

// The binary table ----------------------------------------------------------------------------------------

void GameManager::BuildEnvironmentTable(EngineCore::StringHashTable<AIVariable> const& oVariables, Buffer& oOut) {
  // Appends to what the buffer already holds. Forty bytes per variable is only an estimate for the
  // reservation; long names or texts may take more.
  oOut.Reserve(oOut.GetDataSize() + 40 * oVariables.GetCount() + 4);
  unsigned int iCount = oVariables.GetCount();
  oOut.AddData(4, &iCount);
  // Each entry is the name, a type byte and then a value whose form depends on the type. A single
  // number named "hp" takes 4 + 3 + 1 + 4 = 12 bytes, and the table 16 with its count. Other
  // types, such as nil, end at the type byte. ReadEnvironmentTable must be changed together with
  // this layout.
  for (unsigned int i = 0; i < iCount; ++i) {
    AIVariable const& oValue = *oVariables.GetAt(i);
    WriteString(oOut, *oVariables.GetKeyAt(i));
    unsigned char iType = static_cast<unsigned char>(oValue.GetType());
    oOut.AddData(1, &iType);
    if (iType == AIVariable::kTypeNumber) {
      float fValue = oValue.GetNumberValue();
      oOut.AddData(4, &fValue);
    } else if (iType == AIVariable::kTypeString) {
      WriteString(oOut, oValue.GetStringValue());
    } else if (iType == AIVariable::kTypeBoolean) {
      unsigned char iBool = oValue.GetBooleanValue() ? 1 : 0;
      oOut.AddData(1, &iBool);
    }
  }
}

// A false return can leave the variables read so far in oOut, so pass a table that can be thrown
// away, as LoadPlayerEnvironmentFromFile does.
bool GameManager::ReadEnvironmentTable(Buffer const& oData, EngineCore::StringHashTable<AIVariable>& oOut) {
  TableReader oReader(oData);
  unsigned int iCount = 0;
  // The smallest table is these four bytes with a count of 0, which reads as an empty environment
  // and succeeds.
  if (!oReader.Read(&iCount, 4)) return false;
  // Every variable takes at least six bytes: its name's count and zero, and its type.
  if (iCount > oReader.Left() / 6) return false;
  for (unsigned int i = 0; i < iCount; ++i) {
    String sName;
    unsigned char iType = 0;
    if (!oReader.ReadString(sName) || !oReader.Read(&iType, 1)) return false;
    // A type byte matching none of the cases below leaves the value as constructed and consumes
    // nothing more, which mirrors how the writer ends such an entry after its type.
    AIVariable oValue;
    if (iType == AIVariable::kTypeNumber) {
      float fValue = 0.0f;
      if (!oReader.Read(&fValue, 4)) return false;
      oValue.Set(fValue);
    } else if (iType == AIVariable::kTypeString) {
      String sText;
      if (!oReader.ReadString(sText)) return false;
      oValue.Set(sText);
    } else if (iType == AIVariable::kTypeBoolean) {
      unsigned char iBool = 0;
      if (!oReader.Read(&iBool, 1)) return false;
      oValue.Set(iBool != 0);
    }
    // The first of two entries with the same name wins; later ones are read to move the cursor on,
    // then dropped.
    if (!oOut.Contains(sName)) oOut.Add(sName, oValue);
  }
  return true;
}

bool GameManager::ReadEnvironmentXML(Buffer const& oData, EngineCore::StringHashTable<AIVariable>& oOut) {
  String sText;
  sText.AddData(oData.GetDataSize(), reinterpret_cast<char const*>(oData.GetDataAt(0)));
  EngineCore::XMLObject oDocument;
  if (!oDocument.CreateFromString(sText.GetBuffer())) return true;
  EngineCore::XMLNode const* pRoot = nullptr;
  EngineCore::XMLDoc const& oDoc = oDocument.GetDocument();
  for (unsigned int i = 0; i < oDoc.GetChildCount() && !pRoot; ++i) {
    if (oDoc.GetChild(i)->GetType() == EngineCore::XMLNode::kNodeTypeElement) pRoot = oDoc.GetChild(i);
  }
  if (!pRoot) return true;
  // The variables may sit in a "VE" or "Environnement" child of the root, or the root may itself
  // be that element; the child is preferred, and "VE" before "Environnement".
  EngineCore::XMLNode const* pEnvironment = pRoot->GetChild("VE");
  if (!pEnvironment) pEnvironment = pRoot->GetChild("Environnement");
  if (!pEnvironment && (pRoot->GetName() == "VE" || pRoot->GetName() == "Environnement")) pEnvironment = pRoot;
  if (!pEnvironment) return true;
  for (unsigned int i = 0; i < pEnvironment->GetChildCount(); ++i) {
    EngineCore::XMLNode const* pChild = pEnvironment->GetChild(i);
    // Text and comment nodes between the variables are passed over, as only elements describe one.
    if (pChild->GetType() != EngineCore::XMLNode::kNodeTypeElement) continue;
    AIVariable oValue;
    String sName = HTTPMessageBuilder::XMLToAiVariableValue(&oValue, pChild);
    if (!oOut.Contains(sName)) oOut.Add(sName, oValue);
  }
  return true;
}

// Files ---------------------------------------------------------------------------------------------------

bool GameManager::ReadEnvironmentFile(Buffer const& oFile, EngineCore::StringHashTable<AIVariable>& oOut) {
  if (oFile.GetDataSize() <= kHeaderSize) return false;
  unsigned char iFormat = *oFile.GetDataAt(0);
  unsigned int iLength = 0;
  std::memcpy(&iLength, oFile.GetDataAt(1), 4);
  // The limit on the stated size is worked out in 64 bits, so a big file cannot wrap it. A
  // 105-byte file has 100 bytes of stream and may state at most 100 * 1032 + 64 = 103264 bytes.
  // The 64 leaves slack for very small streams.
  unsigned long long iMost = (oFile.GetDataSize() - kHeaderSize) * kMostInflation + 64;
  Buffer oData;
  if (iLength == 0 || iLength > kMostEnvironmentBytes || iLength > iMost || !oData.Reserve(iLength) ||
      !oData.SetDataSize(iLength))
    return false;
  // Goes in as the room available and comes back as the bytes produced; a stream giving fewer than
  // stated is refused, since the rest of the buffer would hold no file data.
  unsigned int iWritten = iLength;
  if (!EngineCore::Compressor::DecompressZLIB(oFile.GetDataAt(kHeaderSize), oFile.GetDataSize() - kHeaderSize,
                                              oData.GetDataAt(0), iWritten) ||
      iWritten != iLength)
    return false;
  // Only the XML format byte is told apart; any other value is read as a binary table, whose own
  // checks then decide.
  return iFormat == kFormatXML ? ReadEnvironmentXML(oData, oOut) : ReadEnvironmentTable(oData, oOut);
}

// The folder is created on first use and the flag skips that afterwards, so code that changes
// sCurrentSavesFolder must clear bSavesFolderCreated or the new folder is not made here. Loading
// calls this as well, so a mere read can create the folder.
String GameManager::GetSavesFolderForWriting() {
  if (!bSavesFolderCreated) {
    FileUtils::CreateDirectoryA(sCurrentSavesFolder);
    bSavesFolderCreated = true;
  }
  return sCurrentSavesFolder;
}

bool GameManager::FitsSavesBounds(String const& sPath, unsigned int iBytes, char const* pWhat) const {
  // No game, no folder: what "/" holds is nobody's saves.
  if (sCurrentSavesFolder.IsEmpty()) return true;
  // The size passed is that of the complete file as it will be written, so callers ask after
  // compressing and just before saving.
  return oSavesBounds.Fits(KernelSettings::GetWorkPath(), sPath, iBytes, pWhat);
}

String GameManager::FindNewestOlderSave(String const& sSaveFolder, String const& sFileName) {
  EngineCore::Array<String> aFolders;
  FileUtils::FindDirectories(sSaveFolder, aFolders);
  String sNewest;
  FileUtils::FileTime oNewest{};
  for (unsigned int i = 0; i < aFolders.GetCount(); ++i) {
    String const sCandidate = sSaveFolder + "/" + aFolders[i] + "/" + sFileName;
    FileUtils::FileTime oTime{};
    // A folder without the file gives no write time and is skipped.
    if (!FileUtils::GetFileLastWriteTime(sCandidate, oTime)) continue;
    // An empty sNewest means nothing was found yet, so the first candidate is taken without
    // comparing it with the zeroed time. On equal times the earlier one found stays.
    if (sNewest.IsEmpty() || FileUtils::CompareFileTime(oTime, oNewest) > 0) {
      sNewest = sCandidate;
      oNewest = oTime;
    }
  }
  return sNewest;
}

// On success the file's variables replace oLoadedEnvironment, where callers pick them up straight
// away. On failure that table keeps its former content, so callers must look at the result before
// using it.
bool GameManager::LoadPlayerEnvironmentFromFile(String const& sName) {
  if (!IsSafeName(sName, "environment")) return false;
  String const sFileName = sName + ".zps";
  // The current saves folder first, then where earlier players kept their saves, so that a player's
  // progress survives a change of layout: the work path's ".saves", then the per-user folders'
  // ".saves" by application and ".save" by pack key, shared and per user.
  EngineCore::Array<String> aPaths;
  aPaths.Add(GetSavesFolderForWriting() + "/" + sFileName);
  aPaths.Add(KernelSettings::GetWorkPath() + "/.saves/" + sApplicationFolderName + "/" + sFileName);
  // No per-user folder (no data home): a relative path would read from wherever the player runs.
  String const sUserFolder = SystemInfo::GetWorkDirectory();
  if (!sUserFolder.IsEmpty()) {
    String sUser;
    // The folder is named by the ID in lowercase hex without padding, so user 255 has "ff".
    sUser.Format("%x", iLocalUserID);
    String const sPackKeyFolder = sUserFolder + ".save/" + sPackKeyFileName + "0/";
    aPaths.Add(sUserFolder + ".saves/" + sApplicationFolderName + "/" + sFileName);
    aPaths.Add(sPackKeyFolder + sFileName);
    aPaths.Add(sPackKeyFolder + sUser + "/" + sFileName);
    // Only the stand-alone players kept their saves in folders named so.
    if (pNetworkManager && pNetworkManager->GetClientType() != 0) {
      String const sNewest = FindNewestOlderSave(sUserFolder + ".save", sFileName);
      if (!sNewest.IsEmpty()) aPaths.Add(sNewest);
    }
  }
  Buffer oFile;
  String sPath;
  for (unsigned int i = 0; i < aPaths.GetCount(); ++i) {
    sPath = aPaths[i];
    // Emptied before and after each attempt, so bytes of a failed read neither mix with the next
    // file nor make the size test after the loop take them for a loaded one.
    oFile.Empty();
    if (FileUtils::LoadFileBuffer(FileUtils::kPoolDefault, sPath, oFile)) break;
    oFile.Empty();
  }
  if (oFile.GetDataSize() == 0) {
    Log::WarningF(kLogCategoryHTTP, "Failed to load local player environment %s.", sPath.GetBuffer());
    return false;
  }
  // Read into a table of its own, so a file that turns out damaged halfway does not leave a mix of
  // old and new variables in oLoadedEnvironment.
  EngineCore::StringHashTable<AIVariable> oRead;
  bool bGood = ReadEnvironmentFile(oFile, oRead);
  if (!bGood) {
    Log::WarningF(kLogCategoryHTTP, "Corrupted local player environment %s.", sPath.GetBuffer());
    return false;
  }
  oLoadedEnvironment = oRead;
  Log::MessageF(kLogCategoryHTTP, "Loaded local player environment %s.", sPath.GetBuffer());
  return true;
}

bool GameManager::SavePreBuildPlayerEnvironmentToFile(String const& sName, Buffer const& oTable) {
  if (!IsSafeName(sName, "environment")) return false;
  String sPath = GetSavesFolderForWriting() + "/" + sName + ".zps";
  unsigned int iSize = oTable.GetDataSize();
  Buffer oOut;
  // Data that does not compress grows a little in zlib, so the room exceeds the input: 10000 bytes
  // get 10000 + 10 + 32 = 10042, plus the header.
  unsigned int iRoom = iSize + iSize / 1000 + 32;
  unsigned int iPacked = iRoom;
  bool bPacked = oOut.Reserve(kHeaderSize + iRoom) && oOut.SetDataSize(kHeaderSize + iRoom) &&
                 EngineCore::Compressor::CompressZLIB(oTable.GetDataAt(0), iSize, oOut.GetDataAt(kHeaderSize), iPacked);
  if (!bPacked) {
    Log::WarningF(kLogCategoryHTTP, "Failed to compress local player environment %s.", sPath.GetBuffer());
    return false;
  }
  // Cuts the buffer from the reserved room to what was really packed; the bounds check and the
  // written file both go by this size.
  oOut.SetDataSize(kHeaderSize + iPacked);
  *oOut.GetDataAt(0) = kFormatTable;
  // The uncompressed size goes into the header, where ReadEnvironmentFile takes it for its
  // allocation and compares it with the inflated length.
  std::memcpy(oOut.GetDataAt(1), &iSize, 4);
  if (!FitsSavesBounds(sPath, oOut.GetDataSize(), "player environment")) return false;
  if (!FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, sPath, oOut)) {
    Log::WarningF(kLogCategoryHTTP, "Failed to write local player environment %s.", sPath.GetBuffer());
    return false;
  }
  Log::MessageF(kLogCategoryHTTP, "Wrote local player environment %s.", sPath.GetBuffer());
  return true;
}

// The handlers --------------------------------------------------------------------------------------------

ServerInfos* GameManager::GetKnownServer(bool bData) {
  if (!pNetworkManager) return nullptr;
  pNetworkManager->UpdateNetworkInfos();
  NetworkInfos* pInfos = pNetworkManager->GetNetworkInfo();
  ServerInfos* pServer = bData ? pInfos->GetDataServer() : pInfos->GetEnvironnmentServer();
  return pServer && !pServer->sHost.IsEmpty() ? pServer : nullptr;
}

// Sends what the caller has put in the connection manager's post buffer, so that must be cleared
// and filled beforehand. Without an answer no callback is passed, and the caller learns nothing of
// the outcome.
void GameManager::PostToEnvironmentServer(ServerInfos const& oServer, bool bWithAnswer) {
  HTTPConnectionManager* pHTTP = pNetworkManager->GetHTTPConnectionManager();
  pHTTP->SendPostMessage(oServer.sHost, oServer.sExtra, bWithAnswer ? HTTPMessageBuilder::GetXMLCallback() : nullptr,
                         nullptr, bWithAnswer ? pNetworkManager : nullptr, nullptr, nullptr, nullptr);
}

// True means the request was posted when a server is known, and that the file was loaded
// otherwise; in the first case the variables are not there yet on return.
bool GameManager::GetGamePlayerEnvironment(GamePlayer* pPlayer, String const& sName) {
  if (!pPlayer) return false;
  ServerInfos* pServer = GetKnownServer(false);
  // Done before either source is asked, so the player's previous variables are gone even if the
  // load then fails.
  pPlayer->RemoveAllEnvironmentVariables();
  if (pServer) {
    HTTPConnectionManager* pHTTP = pNetworkManager->GetHTTPConnectionManager();
    pHTTP->ClearPostBuffer();
    pHTTP->AddPostValue("ENVNAME", sName, 0);
    pHTTP->AddPostValue("PLAYER", String(pPlayer->GetID(), 10), 0);
    PostToEnvironmentServer(*pServer, true);
    return true;
  }
  bool bLoaded = LoadPlayerEnvironmentFromFile(sName);
  if (bLoaded) {
    pPlayer->SetEnvironmentName(sName);
    // Leaves the player with one entry after loading an environment that holds no variables.
    if (oLoadedEnvironment.IsEmpty()) pPlayer->SetEnvironmentVariableA("__Dummy__", AIVariable());
    for (unsigned int i = 0; i < oLoadedEnvironment.GetCount(); ++i) {
      pPlayer->SetEnvironmentVariableA(*oLoadedEnvironment.GetKeyAt(i), *oLoadedEnvironment.GetAt(i));
      pPlayer->SetEnvironmentVariableStatus(*oLoadedEnvironment.GetKeyAt(i), kReady);
    }
  }
  for (unsigned int i = 0; i < pPlayer->GetEnvironmentVariableCount(); ++i) {
    String const* pVariable = pPlayer->GetEnvironmentVariableNameAt(i);
    if (pVariable && pPlayer->GetEnvironmentVariableStatus(*pVariable) == kLoading)
      pPlayer->SetEnvironmentVariableStatus(*pVariable, kNone);
  }
  return bLoaded;
}

// The local path saves the player's whole environment over the file of that name, without merging,
// unlike SendGamePlayerEnvironmentVariable.
bool GameManager::SendGamePlayerEnvironment(GamePlayer* pPlayer, String const& sName) {
  if (!pPlayer) return false;
  if (ServerInfos* pServer = GetKnownServer(false)) {
    return PostEnvironmentVariables(*pServer, pPlayer, sName, nullptr);
  }
  Buffer oTable;
  BuildEnvironmentTable(pPlayer->GetEnvironment(), oTable);
  return SavePreBuildPlayerEnvironmentToFile(sName, oTable);
}

// A null pattern sends the whole environment, otherwise only the matching variables go out. True
// says the message was handed over, not that the server stored it.
bool GameManager::PostEnvironmentVariables(ServerInfos const& oServer, GamePlayer* pPlayer, String const& sName,
                                           String const* pPattern) {
  HTTPConnectionManager* pHTTP = pNetworkManager->GetHTTPConnectionManager();
  // The post buffer is shared by these requests; without this, fields of an earlier one would go
  // out with the new ones.
  pHTTP->ClearPostBuffer();
  if (eEnvironnementMethod == kEnvironnementMethodXML) {
    Buffer oXML;
    bool bBuilt = pPattern ? HTTPMessageBuilder::BuildGamePlayerEnvironmentVariableSave_XML(pPlayer, sName, *pPattern, &oXML)
                           : HTTPMessageBuilder::BuildGamePlayerEnvironmentSave_XML(pPlayer, sName, &oXML);
    if (!bBuilt) {
      Log::Warning(kLogCategoryHTTP, "fail to build XML Player Environment");
      return false;
    }
    String sXML;
    sXML.AddData(oXML.GetDataSize(), reinterpret_cast<char const*>(oXML.GetDataAt(0)));
    pHTTP->AddPostValue("stm", sXML, 0);
  } else if (eEnvironnementMethod == kEnvironnementMethodForm) {
    pHTTP->AddPostValue("SAVE_ENVNAME", sName, 0);
    pHTTP->AddPostValue("SAVE_PLAYER", String(pPlayer->GetID(), 10), 0);
    for (unsigned int i = 0; i < pPlayer->GetEnvironmentVariableCount(); ++i) {
      String const* pVariable = pPlayer->GetEnvironmentVariableNameAt(i);
      // In form mode each variable becomes a field under its own name, next to the two SAVE_
      // fields.
      if (!pVariable || (pPattern && !Matches(*pVariable, *pPattern))) continue;
      pHTTP->AddPostValue(*pVariable, FormText(*pPlayer->GetEnvironmentVariableAt(i)), 0);
    }
  } else {
    return true;
  }
  PostToEnvironmentServer(oServer, false);
  return true;
}

bool GameManager::GetGamePlayerEnvironmentVariable(GamePlayer* pPlayer, String const& sName, String const& sVariable) {
  if (!pPlayer) return false;
  // Marked before the source is known, since a server's answer comes later. The local path below
  // clears the mark again before it returns.
  MarkVariables(*pPlayer, sVariable, kLoading);
  if (ServerInfos* pServer = GetKnownServer(false)) {
    HTTPConnectionManager* pHTTP = pNetworkManager->GetHTTPConnectionManager();
    pHTTP->ClearPostBuffer();
    pHTTP->AddPostValue("ENVNAME", sName, 0);
    pHTTP->AddPostValue("PLAYER", String(pPlayer->GetID(), 10), 0);
    pHTTP->AddPostValue("VAR", sVariable, 0);
    PostToEnvironmentServer(*pServer, true);
    return true;
  }
  bool bLoaded = LoadPlayerEnvironmentFromFile(sName);
  if (bLoaded) {
    pPlayer->SetEnvironmentName(sName);
    for (unsigned int i = 0; i < oLoadedEnvironment.GetCount(); ++i) {
      String const& sLoaded = *oLoadedEnvironment.GetKeyAt(i);
      // The file is read whole, but only matching variables reach the player; its other variables
      // keep their present values.
      if (!Matches(sLoaded, sVariable)) continue;
      pPlayer->SetEnvironmentVariableA(sLoaded, *oLoadedEnvironment.GetAt(i));
      pPlayer->SetEnvironmentVariableStatus(sLoaded, kReady);
    }
  }
  // Whatever is still marked as loading was not in the file, or the file could not be loaded, so
  // it becomes not stored. Variables set to kReady above are left alone.
  for (unsigned int i = 0; i < pPlayer->GetEnvironmentVariableCount(); ++i) {
    String const* pVariable = pPlayer->GetEnvironmentVariableNameAt(i);
    if (pVariable && Matches(*pVariable, sVariable) && pPlayer->GetEnvironmentVariableStatus(*pVariable) == kLoading)
      pPlayer->SetEnvironmentVariableStatus(*pVariable, kNone);
  }
  return bLoaded;
}

bool GameManager::SendGamePlayerEnvironmentVariable(GamePlayer* pPlayer, String const& sName, String const& sVariable) {
  if (!pPlayer) return false;
  MarkVariables(*pPlayer, sVariable, kSaving);
  if (ServerInfos* pServer = GetKnownServer(false)) return PostEnvironmentVariables(*pServer, pPlayer, sName, &sVariable);
  bool const bSaved = SaveEnvironmentVariablesToFile(*pPlayer, sName, sVariable);
  // A save the bounds refused, or that failed, stored nothing: its variables must not read as ready.
  for (unsigned int i = 0; i < pPlayer->GetEnvironmentVariableCount(); ++i) {
    String const* pVariable = pPlayer->GetEnvironmentVariableNameAt(i);
    if (!pVariable || !Matches(*pVariable, sVariable)) continue;
    if (bSaved) {
      pPlayer->SetEnvironmentVariableStatus(*pVariable, kReady);
    } else if (pPlayer->GetEnvironmentVariableStatus(*pVariable) == kSaving) {
      // Only variables marked at the start change here; a nil one was never marked and keeps the
      // status it had.
      pPlayer->SetEnvironmentVariableStatus(*pVariable, kNone);
    }
  }
  return bSaved;
}

// With a file holding a = 1 and b = 2, and a player with a = 5 and b = 7, the pattern "a" writes a
// = 5 and b = 2. The merge happens in oLoadedEnvironment, which keeps the result afterwards, even
// if the write fails.
bool GameManager::SaveEnvironmentVariablesToFile(GamePlayer& oPlayer, String const& sName, String const& sVariable) {
  if (!IsSafeName(sName, "environment")) return false;
  // A failed load leaves this table untouched, so without emptying it first a new file would take
  // in variables of whichever environment was loaded before.
  oLoadedEnvironment.RemoveAll();
  // A file that is there but cannot be read keeps the other variables: it is not written over.
  String sPath = GetSavesFolderForWriting() + "/" + sName + ".zps";
  if (!LoadPlayerEnvironmentFromFile(sName) && FileUtils::FileExists(sPath)) {
    Log::WarningF(kLogCategoryHTTP, "Kept unreadable local player environment %s.", sPath.GetBuffer());
    return false;
  }
  for (unsigned int i = 0; i < oPlayer.GetEnvironmentVariableCount(); ++i) {
    String const* pVariable = oPlayer.GetEnvironmentVariableNameAt(i);
    if (!pVariable || !Matches(*pVariable, sVariable)) continue;
    AIVariable const& oValue = *oPlayer.GetEnvironmentVariableAt(i);
    if (AIVariable* pLoaded = oLoadedEnvironment.Get(*pVariable)) {
      *pLoaded = oValue;
    } else {
      oLoadedEnvironment.Add(*pVariable, oValue);
    }
  }
  Buffer oTable;
  BuildEnvironmentTable(oLoadedEnvironment, oTable);
  return SavePreBuildPlayerEnvironmentToFile(sName, oTable);
}

// The player argument is not used: the name alone picks the file. The bytes are stored as given,
// with no header, compression or added extension.
bool GameManager::SaveGamePlayerFile(GamePlayer*, String const& sFileName, Buffer const& oData) {
  if (!IsSafeName(sFileName, "file")) return false;
  // The data server is asked for here, not the environment server, so player files and
  // environments can end up in different places. True then only means the buffer was handed over
  // for sending.
  if (ServerInfos* pServer = GetKnownServer(true)) {
    pNetworkManager->GetHTTPConnectionManager()->SendBuffer(pServer->sHost, pServer->sExtra, oData, sFileName, nullptr,
                                                            nullptr, nullptr);
    return true;
  }
  String sPath = GetSavesFolderForWriting() + "/" + sFileName;
  if (!FitsSavesBounds(sPath, oData.GetDataSize(), "GamePlayerFile")) return false;
  if (!FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, sPath, oData)) return false;
  Log::MessageF(kLogCategoryHTTP, "Write local GamePlayerFile %s.", sPath.GetBuffer());
  return true;
}

}  // namespace Veldra::ClientCore
