#pragma once
// Scene files written by hand, version by version: each item of the body where its version puts it,
// with recognisable values, so that a reader that loses its place shows it in the items after.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace Veldra::EngineCore::SceneFileTesting {

inline std::string U8(unsigned int v) { return std::string(1, static_cast<char>(v)); }
inline std::string U32(std::uint32_t v) {
  return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
inline std::string F32(float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  return U32(v);
}
inline std::string Str(std::string const& s) { return U32(static_cast<std::uint32_t>(s.size())) + s; }
inline std::string Section(std::string const& s) { return U32(static_cast<std::uint32_t>(s.size())) + s; }

constexpr float kFogDensity = 0.25f;
constexpr std::uint32_t kFogColor = 0x10203040u;
constexpr std::uint32_t kAmbient = 0x11111111u;
constexpr std::uint32_t kBackground = 0x22222222u;
constexpr std::uint32_t kSkyBox = 0x33333333u;
constexpr std::uint32_t kShadow = 0x44444444u;

// A file of that version: fog density 0.25 and colour 0x10203040 (height fog on at level 5 from 21),
// ambient, background (texture "Sky" from 11), skybox and shadow colours, no object, the music
// "Rain" in the playlist, and the resources of the list in the referenced-resources section.
// sObjects replaces the empty objects item of a file from version 7, iCamera the ID of no camera.
inline std::string HandMadeScene(unsigned char v, std::vector<std::pair<unsigned char, std::string>> const& aResources = {},
                                 std::string const& sObjects = U32(0), std::uint32_t iCamera = 0xFFFFFFFFu) {
  std::string s = Str("SCN") + U8(v);
  if (v > 23) {
    std::string sList = U32(static_cast<std::uint32_t>(aResources.size()));
    for (auto const& r : aResources) sList += U8(r.first) + Str(r.second);
    s += Section(sList);
  }
  if (v > 9) s += Section(F32(0.01f) + F32(0.02f));
  s += Section(F32(kFogDensity) + U32(kFogColor) + (v >= 21 ? U8(2) + F32(5.0f) : ""));
  if (v > 16) s += Section(F32(0.5f) + F32(1.5f) + F32(1.5f) + F32(1.5f));
  if (v > 16) s += Section(F32(0.1f) + F32(0.2f) + F32(0.3f) + F32(0.4f));
  if (v > 31) s += Section(F32(7.0f) + F32(1.0f) + F32(1.0f));
  if (v > 12) s += Section(F32(1.0f) + F32(0.5f) + F32(2.0f) + (v >= 15 ? F32(0.3f) : "") + (v >= 25 ? F32(0.6f) : ""));
  if (v > 19) s += Section(F32(0.2f) + F32(0.9f) + F32(0.8f) + F32(0.7f));
  if (v > 28) s += Section(F32(0.1f) + F32(0.1f) + F32(0.1f) + F32(0.1f) + F32(0.5f));
  if (v > 28) s += Section(F32(0.2f) + F32(0.2f) + F32(0.2f) + F32(0.2f) + F32(0.6f));
  if (v > 1) s += Section(U32(kAmbient));
  if (v > 2) {
    s += Section(U32(kBackground) + (v >= 11 ? Str("Sky") : "") +
                 (v >= 23 ? F32(0.5f) + F32(0.25f) + F32(2.0f) + F32(4.0f) : ""));
  }
  if (v > 18) s += Section(U32(kSkyBox) + Str("") + Str("") + Str("") + Str("") + Str("") + Str(""));
  if (v > 30) s += Section("");
  if (v > 3) s += Section(U32(kShadow) + (v >= 34 ? U8(1) : ""));
  s += v >= 7 ? sObjects : U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0);
  if (v > 5) s += U32(iCamera);
  if (v > 11) s += Section(U32(0));
  if (v > 7) s += Section("");
  if (v > 8) s += Section(U8(1) + U32(1) + Str("Rain"));
  if (v > 15) s += Section(U8(2) + U32(0));
  if (v > 17) s += Section("");
  if (v > 21) s += Section("");
  s += Section("");
  return s;
}

}  // namespace Veldra::EngineCore::SceneFileTesting
