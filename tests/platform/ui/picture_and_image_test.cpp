// Pictures decoded from bytes, sprites made of them, and image slots.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/image_slot.h"
#include "platform/ui/picture.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_animation.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Red, green / blue, half-transparent white, top row first.
const Bytes kPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Packs RGBA rows laid end to end into PNG bytes held in memory. The row stride is width * 4, so
// rgba must hold width * height * 4 bytes, 16 for a 2 by 2 picture.
Bytes EncodePng(int width, int height, const Bytes& rgba) {
  Bytes out;
  // The writer takes a plain function pointer, so the lambda captures nothing and reaches `out`
  // through the context pointer. It appends, because the output may arrive in several pieces.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
  };
  // ADD_FAILURE rather than a fatal assertion, since those return without a value and cannot be
  // used in a function that returns Bytes.
  if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) ADD_FAILURE() << "encode";
  return out;
}

TEST(Picture, DecodesAPngIntoRgbaAtItsOwnSize) {
  const Picture picture = DecodePicture(EncodePng(2, 2, kPixels));
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 2);
  // PNG loses nothing, so the bytes must match exactly. The last pixel also shows that colour is
  // not multiplied by alpha: 255 at alpha 128 stays 255.
  EXPECT_EQ(picture.rgba, kPixels);
}

TEST(Picture, BytesThatAreNoPictureFailClearly) {
  const Bytes png = EncodePng(2, 2, kPixels);
  // The cut PNG keeps its first half, which still includes the 8-byte signature, so decoding has
  // to fail on the missing data and not on an unknown format.
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"empty", {}},
      {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
      {"cut short", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
  };
  for (const auto& [name, bytes] : cases) {
    try {
      DecodePicture(bytes);
      ADD_FAILURE() << name << ": decoded";
    } catch (const PictureDecodeError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot decode picture"), std::string::npos) << name << ": " << e.what();
    }
  }
}

TEST(Sprite, CoversTheWholePictureAtItsPixelsPerUnit) {
  auto picture = std::make_shared<const Picture>(DecodePicture(EncodePng(2, 2, kPixels)));
  auto centred = MakeSprite(picture);
  EXPECT_EQ(centred->width, 2);
  EXPECT_EQ(centred->height, 2);
  EXPECT_EQ(centred->pivot, (Vec2{0.5f, 0.5f}));
  // 2 pixels over 0.02 units means 100 pixels per unit when none is given.
  EXPECT_EQ(centred->size(), (Vec2{0.02f, 0.02f}));
  EXPECT_EQ(centred->picture, picture);

  auto big = MakeSprite(picture, {0, 1}, 1, "corner");
  EXPECT_EQ(big->size(), (Vec2{2, 2}));
  EXPECT_EQ(big->name, "corner");
  EXPECT_THROW(MakeSprite(nullptr), std::invalid_argument);
  EXPECT_THROW(MakeSprite(picture, {0.5f, 0.5f}, 0), std::invalid_argument);
}

class ImageSlots : public testing::UiScene {};

TEST_F(ImageSlots, FillAmountIsClampedToZeroToOne) {
  auto& slot = Make("Slide").Add<ImageSlot>();
  struct Case {
    float set, amount;
  };
  for (const Case& c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.7f, 1}}) {
    slot.SetFillAmount(c.set);
    EXPECT_EQ(slot.fillAmount(), c.amount) << "set " << c.set;
  }
}

TEST_F(ImageSlots, ShowsSpritesOrSpriteNames) {
  auto& slot = Make("Bullet").Add<ImageSlot>();
  auto picture = std::make_shared<const Picture>(Picture{1, 1, {0, 0, 0, 255}});
  slot.SetSprite(MakeSprite(picture, {0.5f, 0.5f}, 100, "marker"));
  EXPECT_EQ(slot.spriteName(), "marker");
  // Sprite and name are kept in agreement: setting a sprite also sets its name, and setting a
  // different name drops the sprite.
  slot.SetSpriteName("marker");
  EXPECT_NE(slot.sprite(), nullptr) << "the same name keeps the sprite";
  slot.SetSpriteName("pulsante ON");
  EXPECT_EQ(slot.sprite(), nullptr);
  EXPECT_EQ(slot.spriteName(), "pulsante ON");
}

TEST_F(ImageSlots, SpriteAnimationStepsThroughItsFramesUntilPaused) {
  SceneObject& flag = Make("ITAAnimation");
  auto& slot = flag.Add<ImageSlot>();
  auto& animation = flag.Add<SpriteAnimation>();
  auto picture = std::make_shared<const Picture>(Picture{1, 1, {0, 0, 0, 255}});
  animation.SetFrames({MakeSprite(picture, {0.5f, 0.5f}, 100, "f0"), MakeSprite(picture, {0.5f, 0.5f}, 100, "f1"),
                       MakeSprite(picture, {0.5f, 0.5f}, 100, "f2")});
  animation.SetFramesPerSecond(10);  // one frame per 0.1 s step
  // The first entry is read before any step, so f0 must be on the slot as soon as the frames are
  // set. The four steps then give f1, f2, f0 after the wrap, and f1.
  std::vector<std::string> shown{slot.spriteName()};
  for (int i = 0; i < 4; ++i) {
    host.Step();
    shown.push_back(slot.spriteName());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1"}));
  animation.Pause();
  host.Step(3);
  EXPECT_EQ(slot.spriteName(), "f1");
}

}  // namespace
}  // namespace orvella
