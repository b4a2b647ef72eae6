// The native callbacks of the `light` package, called through the harness plug-in's table in a
// running game: a light's colour stored as opaque bytes, its flags, and what an object that is no
// light answers.

#include <gtest/gtest.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scripting/NativeRowsGame.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_LightTest = NativeRowsGame;

TEST_F(AINativeAPI_LightTest, ALightKeepsItsColourAsOpaqueBytes) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pLight = AddRuntimeObject();
  Object* pPlain = AddRuntimeObject();
  ASSERT_TRUE(pLight->CreateLightAttributes());
  ObjectLightAttributes& oLight = *pLight->GetLightAttributes();
  oLight.SetType(GFXLight::kKindPoint);
  oLight.SetDynamic(true);
  EXPECT_EQ(Rows("light.setColor | $l, 1, 0.5, 0 | |\n"
                 "light.getColor | $l | 1, 0.49803922, 0 | 0.0000001\n"
                 "light.getType | $l | 1 |\n"
                 "light.isDynamic | $l | true |\n"
                 "light.setActive | $l, 0 | |\n"
                 "light.isActive | $l | true |\n"
                 "light.setActive | $l, nil | |\n"
                 "light.isActive | $l | false |\n"
                 "light.getType | $p | nil |\n"
                 "light.getColor | $p | 0, 0, 0 |\n"
                 "light.isDynamic | $p | false |\n",
                 {{"l", H(Handle::kKindObject, pLight)}, {"p", H(Handle::kKindObject, pPlain)}}),
            "");
  EXPECT_EQ(oLight.GetColor().GetValue(), 0xFF7F00FFu);
  // Components past 1 are held at a full byte.
  EXPECT_EQ(Rows("light.setColor | $l, 2, 0, -1 | |\n", {{"l", H(Handle::kKindObject, pLight)}}), "");
  EXPECT_EQ(oLight.GetColor().GetValue(), 0xFF0000FFu);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
