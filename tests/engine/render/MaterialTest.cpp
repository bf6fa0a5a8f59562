// Materials and textures: files, shared materials against a renderer's own copies, properties
// by name.

#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

using engine::Material;

// Every test starts from the same three files and two renderers: A holds the Red material, while B
// holds Red and then Floor, which is tinted grey and tiled with the checker picture. Sharing is
// judged between A and B's first slot, and copying of several slots on B alone.
class MaterialFiles : public SceneTest {
 protected:
  void SetUp() override {
    engine::Image checker(2, 2, {255, 255, 255, 255});
    // A single black corner makes the picture lopsided, so a reader that flipped the rows would
    // put it somewhere else and be noticed.
    checker.Set(0, 0, {0, 0, 0, 255});
    std::string error;
    ASSERT_TRUE(checker.SavePng(assets_.Path() / "sprites/Checker.png", error)) << error;
    WriteMaterial("materials/Red.asset.json", R"({"shader": "Unlit", "color": "#FF0000"})");
    WriteMaterial("materials/Floor.asset.json", R"({"color": [0.5, 0.5, 0.5], "texture": "sprites/Checker.png",
                                                    "tiling": [4, 4]})");
    // Loaded last, because the materials are looked up by path. A names its file in an object with
    // an "asset" key and B in a plain string, so both spellings have to lead to the same material.
    T().LoadSceneJson(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer",
           "fields": {"mesh": "Box", "materials": [{"asset": "materials/Red.asset.json"}]}}]},
        {"name": "B", "components": [{"type": "MeshRenderer",
           "fields": {"mesh": "Box", "materials": ["materials/Red.asset.json", "materials/Floor.asset.json"]}}]}]})");
  }
};

TEST_F(MaterialFiles, RenderersThatNameOneFileShareOneMaterial) {
  auto& a = Get<engine::MeshRenderer>("A");
  auto& b = Get<engine::MeshRenderer>("B");
  ASSERT_TRUE(a.sharedMaterial());
  EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
  EXPECT_EQ(a.sharedMaterial()->color(), engine::Color::Red());
  // The change is made through A and read back through B, which only works if both hold the same
  // object and not two equal ones.
  a.sharedMaterial()->SetColor(engine::Color::Blue());
  EXPECT_EQ(b.sharedMaterial()->color(), engine::Color::Blue());
  EXPECT_EQ(T().Log().Count(engine::LogLevel::Error), 0);
}

TEST_F(MaterialFiles, ARenderersOwnMaterialIsACopyMadeOnceThatChangesItAlone) {
  auto& a = Get<engine::MeshRenderer>("A");
  auto& b = Get<engine::MeshRenderer>("B");
  // Held before A makes its copy, so that the test still has the original to compare with and to
  // hand back to A at the end.
  const std::shared_ptr<Material> shared = b.sharedMaterial();
  engine::Material& own = a.material();
  own.SetColor(engine::Color::Green());
  EXPECT_EQ(&a.material(), &own);  // not copied again
  // Once the copy exists it takes the slot, so sharedMaterial() returns the copy too and no longer
  // the material from the file.
  EXPECT_EQ(a.sharedMaterial().get(), &own);
  EXPECT_EQ(shared->color(), engine::Color::Red());
  EXPECT_EQ(b.sharedMaterial()->color(), engine::Color::Red());

  // materials() copies every slot of its renderer, keeping the properties.
  const auto copies = b.materials();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[1].get(), nullptr);
  EXPECT_EQ(copies[1]->mainTextureScale(), glm::vec2(4, 4));
  EXPECT_EQ(copies[1]->mainTexture()->width(), 2);
  // Comparing vectors of shared pointers compares addresses, so this fails if a second call made
  // new copies, even ones with equal properties.
  EXPECT_EQ(b.materials(), copies);

  // Shared materials set again replace the copies.
  a.SetSharedMaterial(shared);
  EXPECT_EQ(a.sharedMaterial(), shared);
  // The earlier copy is not reused: asking for A's own material after the reset copies again, and
  // the shared one stays untouched.
  EXPECT_NE(&a.material(), shared.get());
}

TEST_F(MaterialFiles, TexturesComeFromPngFilesSharedByPathAndReadBottomUp) {
  auto floor = Get<engine::MeshRenderer>("B").sharedMaterials()[1];
  ASSERT_TRUE(floor && floor->mainTexture());
  const engine::Image& image = floor->mainTexture()->image();
  EXPECT_EQ(image.At(0, 0), (engine::Rgba8{0, 0, 0, 255}));        // from the top-left, as in the file
  // The picture is two rows high, so row 0 from the top is row 2 - 1 - 0 = 1 from the bottom.
  EXPECT_EQ(image.AtScreen(0, 1), (engine::Rgba8{0, 0, 0, 255}));  // the same pixel counted from the bottom
  std::string error;
  EXPECT_EQ(engine::Texture::LoadPng("sprites/Checker.png", error), floor->mainTexture());
}

TEST_F(SceneTest, ABrokenTextureIsLoggedWithItsFileAndTheMaterialStillLoads) {
  WriteAsset("sprites/NotAPicture.png", "plain text");
  // Another format that the decoder knows, whose short header it would read past: only PNG goes in.
  WriteAsset("sprites/Portable.png", "P5\n1 1\n65535\n");
  WriteMaterial("materials/A.asset.json", R"({"texture": "sprites/NotAPicture.png"})");
  WriteMaterial("materials/D.asset.json", R"({"texture": "sprites/Portable.png"})");
  WriteMaterial("materials/B.asset.json", R"({"texture": "/etc/passwd.png"})");
  // Two mistakes in one file: both have to be logged, so the first must not end the reading of the
  // fields.
  WriteMaterial("materials/C.asset.json", R"({"texture": "sprites/Missing.png", "blend": "Glass"})");
  std::string error;
  for (const char* path :
       {"materials/A.asset.json", "materials/B.asset.json", "materials/C.asset.json", "materials/D.asset.json"}) {
    // A bad texture or blend is not a failed load: the material comes back with no main texture,
    // and the reason is found only in the log.
    auto material = T().Engine().assets().Load<Material>(path, error);
    ASSERT_TRUE(material) << error;
    EXPECT_FALSE(material->mainTexture());
  }
  EXPECT_TRUE(T().Log().Contains("NotAPicture.png: not an image"));
  EXPECT_TRUE(T().Log().Contains("Portable.png: not an image: a PNG file starts with the PNG signature"));
  EXPECT_TRUE(T().Log().Contains("'/etc/passwd.png' is absolute"));
  EXPECT_TRUE(T().Log().Contains("Missing.png: no such file"));
  EXPECT_TRUE(T().Log().Contains("blend: unknown value \"Glass\" (one of Opaque, Transparent, Additive)"));
}

TEST(MaterialProperties, EachShaderAnswersToItsOwnNames) {
  auto lit = Material::Create(engine::Shader::Lit);
  auto unlit = Material::Create(engine::Shader::Unlit);
  auto texture = engine::Texture::Create(engine::Image(1, 1));
  EXPECT_TRUE(lit->HasProperty("_BaseMap"));
  EXPECT_FALSE(lit->HasProperty("_MainTex"));
  EXPECT_TRUE(unlit->HasProperty("_MainTex"));
  EXPECT_FALSE(unlit->HasProperty("_BaseMap"));

  // Setting the main texture by its shader's name is the main texture.
  lit->SetTexture("_BaseMap", texture);
  EXPECT_EQ(lit->mainTexture(), texture);
  unlit->SetColor("_Color", engine::Color::Green());
  EXPECT_EQ(unlit->color(), engine::Color::Green());
  // Another shader's name is kept but draws nothing.
  lit->SetTexture("_MainTex", nullptr);
  // The null went to a name that Lit does not use, so it must not clear the texture set through
  // _BaseMap.
  EXPECT_EQ(lit->mainTexture(), texture);
  unlit->SetTexture("_Detail", texture);
  EXPECT_EQ(unlit->GetTexture("_Detail"), texture);
  // A name outside the shader's own is stored apart and does not spill into the main texture,
  // which was never set here.
  EXPECT_EQ(unlit->GetTexture("_MainTex"), nullptr);

  // The clone has to carry both kinds of property: the extra texture kept under its name and the
  // colour that the shader uses.
  auto copy = unlit->Clone();
  EXPECT_EQ(copy->GetTexture("_Detail"), texture);
  EXPECT_EQ(copy->color(), engine::Color::Green());
}

}  // namespace
}  // namespace render_test
