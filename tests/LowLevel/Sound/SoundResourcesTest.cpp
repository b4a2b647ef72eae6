// Sound resources on a started kernel with OpenAL Soft's null output: banks of sounds by identifier
// (both file versions, limits, references, what they save), sounds from WAV and Ogg Vorbis files
// (decoded to a raw sample of the file's channels and rate, big files warned about, a header that
// claims more than it holds), and musics on their stream slots.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore {
namespace {

using SoundTesting::gWarnings;
using SoundTesting::SoundKernel;
using SoundTesting::U32;
using Testing::InChildProcess;

// A string as the bank files hold it: a four-byte little-endian length, then the bytes with no
// terminator. Name("Door") is 04 00 00 00 followed by the four letters.
std::string Name(std::string const& s) { return U32(static_cast<unsigned int>(s.size())) + s; }
// Eight bytes: the tag "SNB" with its own length in front, in the same form as Name, then one
// version byte that decides how the entries are laid out.
std::string BankHeader(unsigned char iVersion) { return U32(3) + "SNB" + char(iVersion); }

// The cast is unchecked, so T must be the class that eType stands for. A failed load comes back as
// null, and a resource that is returned has to be released by the test.
template <typename T>
T* Get(SoundKernel& o, Resource::Type eType, char const* pName) {
  return static_cast<T*>(o.Factory().GetResource(eType, pName));
}

// Sounds registered by name: a bank's look-up finds them without files.
std::vector<SNDSound*> MakeSounds(SoundKernel& o, std::vector<char const*> const& aNames) {
  // The result keeps the order of the names, so tests can match aSounds[i] to the i-th name. The
  // caller gives the sounds back through ReleaseAll.
  std::vector<SNDSound*> a;
  for (char const* p : aNames) a.push_back(static_cast<SNDSound*>(o.Factory().CreatePersistantResource(Resource::kTypeSound, p)));
  return a;
}

// Call this before the SoundKernel goes out of scope, since its destructor shuts the kernel down.
// The vector is emptied so that no released pointer stays within reach.
void ReleaseAll(std::vector<SNDSound*>& a) {
  for (SNDSound* p : a) p->Release();
  a.clear();
}

TEST(SoundResourcesTest, BanksNumberTheirSoundsByFileVersionAndKnowTheirLimit) {
  InChildProcess([] {
    SoundKernel o;
    ASSERT_TRUE(o.bStarted);
    std::vector<SNDSound*> aSounds = MakeSounds(o, {"a", "b", "c"});
    // Version 1 stores names alone, so a sound's identifier is its position in the file: 0, 1 and
    // 2 here.
    o.WriteResource("SoundBanks/One.snb", BankHeader(1) + U32(3) + Name("a") + Name("b") + Name("c"));
    // Version 2 puts an identifier before each name. They are listed as 9, 5, 6 so that file order
    // and identifier order differ, and 6 names a sound that is neither registered nor on disk.
    o.WriteResource("SoundBanks/Two.snb", BankHeader(2) + U32(3) + U32(9) + Name("c") + U32(5) + Name("a") + U32(6) +
                                              Name("missing"));
    SoundBank* pOne = Get<SoundBank>(o, Resource::kTypeSoundBank, "One");
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(pOne->GetSoundCount(), 3u);
    EXPECT_EQ(pOne->GetSoundIDLimit(), 3u);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(pOne->GetSound(i), aSounds[i]) << i;
    SoundBank* pTwo = Get<SoundBank>(o, Resource::kTypeSoundBank, "Two");
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pTwo->GetSoundCount(), 2u) << "the missing sound is skipped";
    // The limit is one past the highest identifier held, 9 + 1 = 10, and not the number of sounds,
    // which is 2.
    EXPECT_EQ(pTwo->GetSoundIDLimit(), 10u);
    EXPECT_EQ(pTwo->GetSound(5), aSounds[0]);
    EXPECT_EQ(pTwo->GetSound(9), aSounds[2]);
    // 7 lies below the limit but no entry has it: a gap answers null, so callers that loop up to
    // the limit must check each result.
    EXPECT_EQ(pTwo->GetSound(7), nullptr);
    // GetSoundIDAt takes a position, not an identifier. Position 0 gives 5 although the file lists
    // 9 first, so entries are kept in identifier order.
    EXPECT_EQ(pTwo->GetSoundIDAt(0), 5u);
    EXPECT_FALSE(pTwo->HasBeenModified());
    // The same sound again changes nothing; another replaces it; null removes the entry.
    EXPECT_TRUE(pTwo->SetSound(5, aSounds[0]));
    EXPECT_FALSE(pTwo->HasBeenModified());
    // Taken before the swap, because the bank must add exactly one reference of its own to those
    // already held.
    unsigned int const iRefs = aSounds[1]->GetRefCount();
    EXPECT_TRUE(pTwo->SetSound(5, aSounds[1]));
    EXPECT_TRUE(pTwo->HasBeenModified());
    EXPECT_EQ(aSounds[1]->GetRefCount(), iRefs + 1);
    EXPECT_TRUE(pTwo->SetSound(9, nullptr));
    // With 9 gone the highest identifier left is 5, so the limit shrinks to 6.
    EXPECT_EQ(pTwo->GetSoundIDLimit(), 6u);
    Array<ResourceRef> aRefs;
    EXPECT_TRUE(pTwo->SearchReferencedResources(Resource::kTypeAny, aRefs, false, true));
    // "a" was replaced and "c" removed, so the bank must report "b" alone.
    ASSERT_EQ(aRefs.GetCount(), 1u);
    EXPECT_EQ(aRefs[0], ResourceRef(Resource::kTypeSound, "b"));
    pTwo->Release();
    pOne->Release();
    ReleaseAll(aSounds);
  });
}

TEST(SoundResourcesTest, ABankSavedLoadedAndSavedKeepsItsBytes) {
  InChildProcess([] {
    SoundKernel o;
    ASSERT_TRUE(o.bStarted);
    std::vector<SNDSound*> aSounds = MakeSounds(o, {"Steps/Left", "Door"});
    auto* pBank = static_cast<SoundBank*>(o.Factory().CreatePersistantResource(Resource::kTypeSoundBank, "Saved"));
    ASSERT_NE(pBank, nullptr);
    EXPECT_TRUE(pBank->CanBeSaved());
    // Set in descending order, 9 before 2, so that the ascending order expected in the file has to
    // come from the bank.
    ASSERT_TRUE(pBank->SetSound(9, aSounds[0]));
    ASSERT_TRUE(pBank->SetSound(2, aSounds[1]));
    ASSERT_TRUE(pBank->Save());
    std::string const sFirst = o.ReadResource("SoundBanks/Saved.snb");
    EXPECT_EQ(sFirst, BankHeader(2) + U32(2) + U32(2) + Name("Door") + U32(9) + Name("Steps/Left"));
    // Loads over the entries already in memory. The second save must still match the first byte
    // for byte, so loading may not double, drop or reorder an entry.
    ASSERT_TRUE(pBank->Load());
    EXPECT_EQ(pBank->GetSoundIDLimit(), 10u);
    ASSERT_TRUE(pBank->Save());
    EXPECT_EQ(o.ReadResource("SoundBanks/Saved.snb"), sFirst);
    pBank->Release();
    ReleaseAll(aSounds);
  });
}

TEST(SoundResourcesTest, ABankWhoseCountItsBytesCannotHoldIsRefused) {
  InChildProcess([] {
    SoundKernel o;
    ASSERT_TRUE(o.bStarted);
    std::vector<SNDSound*> aSounds = MakeSounds(o, {"a"});
    // Three claims beyond the data. 0x40000000 entries of four or eight bytes wrap to 0 in 32
    // bits; three names are promised and one is there; and a name length of 0xFFFFFFF0 added to
    // the 20 bytes before it wraps to 4, which would look like a position inside the file.
    std::vector<std::string> const aFiles = {BankHeader(2) + U32(0x40000000) + U32(1) + Name("a"),
                                             BankHeader(1) + U32(3) + Name("a"),
                                             BankHeader(2) + U32(2) + U32(1) + U32(0xFFFFFFF0)};
    for (std::size_t i = 0; i < aFiles.size(); ++i) {
      std::string const sName = "Bad" + std::to_string(i);
      o.WriteResource("SoundBanks/" + sName + ".snb", aFiles[i]);
      SoundBank* pBank = Get<SoundBank>(o, Resource::kTypeSoundBank, sName.c_str());
      EXPECT_EQ(pBank, nullptr) << i;
      // EXPECT_EQ does not end the loop, so a bank that did load is still released before the next
      // file is tried.
      if (pBank) pBank->Release();
    }
    ReleaseAll(aSounds);
  });
}

TEST(SoundResourcesTest, SoundsLoadFromTheirFilesAndOggBecomesARawSampleOfItsFormat) {
  InChildProcess([] {
    SoundKernel o;
    ASSERT_TRUE(o.bStarted);
    // 150,000 bytes: above the big-file mark, loaded all the same.
    std::vector<short> aBig((150000 - 44) / 2, 1000);
    // WavImage writes 44 bytes ahead of the samples, so 74,978 samples of two bytes bring the file
    // to exactly the size quoted in the expected warning.
    o.WriteResource("Sounds/Big.snd", SoundTesting::WavImage(aBig, 22050));
    std::vector<short> aTone = Testing::SineSamples(22050, 2, 22050, 440.0, 8000.0);
    // Vorbis data under the same .snd extension as the WAV file: the format has to be told from
    // the content.
    o.WriteResource("Sounds/Tone.snd", Testing::EncodeVorbis(aTone, 2, 22050));
    // The explicit length 4 keeps the final zero byte, which would otherwise end the string early.
    o.WriteResource("Sounds/Nothing.snd", std::string("\xFF\xFB\x90\x00", 4) + std::string(200, '\0'));

    SNDSound* pBig = Get<SNDSound>(o, Resource::kTypeSound, "Big");
    ASSERT_NE(pBig, nullptr);
    EXPECT_NE(pBig->GetSample(), 0u);
    EXPECT_NEAR(pBig->GetLength(), aBig.size() / 22050.0, 0.01);
    // RecordWarning puts the category and a colon before the text, hence "3:". Counting matches
    // lets other warnings be present while this one must appear once.
    EXPECT_EQ(std::count(gWarnings.begin(), gWarnings.end(), "3:Loading a big sound file : 'Big' (150000 bytes)"), 1);

    SNDSound* pTone = Get<SNDSound>(o, Resource::kTypeSound, "Tone");
    ASSERT_NE(pTone, nullptr);
    ALint iChannels = 0, iRate = 0, iBits = 0, iBytes = 0;
    alGetBufferi(pTone->GetSample(), AL_CHANNELS, &iChannels);
    alGetBufferi(pTone->GetSample(), AL_FREQUENCY, &iRate);
    alGetBufferi(pTone->GetSample(), AL_BITS, &iBits);
    alGetBufferi(pTone->GetSample(), AL_SIZE, &iBytes);
    EXPECT_EQ(iChannels, 2);
    EXPECT_EQ(iRate, 22050);
    EXPECT_EQ(iBits, 16);
    // 22050 frames of two channels at two bytes each, 88,200 bytes: the decoded sample has neither
    // padding nor missing frames.
    EXPECT_EQ(iBytes, 22050 * 2 * 2);
    EXPECT_NEAR(pTone->GetLength(), 1.0, 0.01);

    EXPECT_EQ(Get<SNDSound>(o, Resource::kTypeSound, "Nothing"), nullptr) << "an MP3 file";
    pTone->Release();
    pBig->Release();
  });
}

// The header's claim once sized the buffer in 32 bits: an unknown length (0xFFFFFFFF) plus the
// decoder's 128 bytes wrapped to 127, and the sound failed to decode.
TEST(SoundResourcesTest, TheDecodingRoomIsTheClaimPlus128WorkedOutIn64BitsAndCapped) {
  struct Case {
    unsigned int iClaimed, iCapacity;
  };
  // The third case is the largest claim whose extra 128 bytes still fit under the cap. In 32 bits
  // 0xFFFFFF80 + 128 would wrap to exactly 0, so it must give the cap instead.
  for (Case c : {Case{0, 128}, Case{22050, 22178}, Case{SNDSound::kMaxDecodedBytes - 128, SNDSound::kMaxDecodedBytes},
                 Case{SNDSound::kMaxDecodedBytes, SNDSound::kMaxDecodedBytes},
                 Case{0xFFFFFF80u, SNDSound::kMaxDecodedBytes}, Case{0xFFFFFFFFu, SNDSound::kMaxDecodedBytes}}) {
    EXPECT_EQ(SNDSound::ComputeDecodeCapacity(c.iClaimed), c.iCapacity) << c.iClaimed;
  }
}

TEST(SoundResourcesTest, MusicsOpenOnAStreamSlotAndReadNoCursorWhileTheDeviceSleeps) {
  InChildProcess([] {
    SoundKernel o;
    ASSERT_TRUE(o.bStarted);
    std::vector<short> aTone = Testing::SineSamples(44100, 1, 22050, 330.0, 6000.0);
    o.WriteResource("Musics/Theme.mus", Testing::EncodeVorbis(aTone, 1, 22050));
    // A well-formed WAV file, which a sound would accept; a music must refuse it because of its
    // format.
    o.WriteResource("Musics/Noise.mus", SoundTesting::WavImage(aTone, 22050));
    SNDMusic* pTheme = Get<SNDMusic>(o, Resource::kTypeMusic, "Theme");
    ASSERT_NE(pTheme, nullptr);
    EXPECT_NE(pTheme->GetStream(), 0u);
    EXPECT_NEAR(pTheme->GetLength(), 2.0, 0.01);
    EXPECT_GT(pTheme->ComputeSystemMemoryUsed(), 32u);
    int const iChannel = o.Device().PlayMusic(pTheme, 1.0f, true, 1.0f);
    // Channel 0 is a valid answer, so success is tested as not negative.
    EXPECT_GE(iChannel, 0);
    EXPECT_EQ(Get<SNDMusic>(o, Resource::kTypeMusic, "Noise"), nullptr) << "not Ogg Vorbis";
    o.Device().Suspend(true);
    EXPECT_EQ(pTheme->GetCursor(), 0.0f);
    o.Device().Suspend(false);
    pTheme->Release();
  });
}

// A music that goes while the device is suspended takes its stream slot with it: the resumed device
// must not decode from the freed file image at its next update.
TEST(SoundResourcesTest, AMusicReleasedWhileTheDeviceSleepsLeavesItsSlot) {
  InChildProcess([] {
    SoundKernel o;
    ASSERT_TRUE(o.bStarted);
    o.WriteResource("Musics/Theme.mus", Testing::EncodeVorbis(Testing::SineSamples(44100, 1, 22050, 330.0, 6000.0), 1, 22050));
    SNDMusic* pTheme = Get<SNDMusic>(o, Resource::kTypeMusic, "Theme");
    ASSERT_NE(pTheme, nullptr);
    int const iChannel = o.Device().PlayMusic(pTheme, 1.0f, true, 1.0f);
    ASSERT_GE(iChannel, 0);
    o.Device().Suspend(true);
    // Must come between the two Suspend calls, as this is the case under test. pTheme may not be
    // used from here on.
    pTheme->Release();
    o.Device().Suspend(false);
    // The first update after resuming is where a slot left open would read the released music, so
    // the channel is checked after it.
    EXPECT_TRUE(o.Device().Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    EXPECT_FALSE(o.Device().IsChannelPlaying(iChannel)) << "the slot was closed";
  });
}

}  // namespace
}  // namespace Veldra::EngineCore
