#pragma once
// The game's localised texts, made at kernel start and destroyed at shut-down. It holds no texts yet;
// the localisation subsystem loads them.

namespace Veldra::EngineCore {

class Localization {
public:
  Localization() = default;
  ~Localization() = default;
  Localization(Localization const&) = delete;
  Localization& operator=(Localization const&) = delete;
};

}  // namespace Veldra::EngineCore
