// Paints the demo pack's pictures: orvella-demo-pictures FOLDER CAMERA writes
// FOLDER/NAME/NAME.png for each demo target and, as CAMERA, the desk the
// demo tour's camera looks at. Each picture is a poster with
// its title and a scatter of shapes drawn from its own seed, so it is
// textured, high in contrast and unlike its mirror image or its neighbours:
// what an image recogniser needs to tell them apart and find their pose.
// The same program always paints the same pictures; the committed ones
// come from `orvella-demo-pictures demo/content/media/targets
// demo/camera/desk.png` run in the source folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/render/font.h"
#include "platform/render/png_file.h"
#include "platform/render/render_error.h"

namespace orvella {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

struct MarkerLook {
  const char* name;
  int width, height;
  const char* title;
  const char* subtitle;
  Rgb background, band, ink;
  Rgb shapes[3];
  unsigned seed;
};

const MarkerLook kMarkers[] = {
    {"poster", 600, 840, "CITY LIGHTS", "Film night · Friday 21:00", {18, 30, 70}, {250, 200, 40}, {20, 20, 30},
     {{240, 90, 60}, {90, 200, 230}, {250, 250, 245}}, 11},
    {"flyer", 600, 900, "SUMMER FAIR", "Music · Food · Games", {250, 235, 200}, {200, 40, 90}, {255, 255, 255},
     {{30, 120, 200}, {250, 160, 20}, {40, 160, 90}}, 23},
    {"shop", 600, 400, "CORNER SHOP", "Open every day", {30, 110, 70}, {250, 250, 240}, {30, 40, 30},
     {{240, 210, 60}, {220, 60, 50}, {20, 30, 25}}, 37},
    {"cafe", 600, 400, "CAFE AURORA", "Coffee · Cakes", {70, 40, 30}, {240, 220, 180}, {60, 30, 20},
     {{250, 245, 235}, {200, 120, 60}, {120, 190, 200}}, 41},
    {"statue", 600, 600, "PARK STATUE", "Bronze, 1904", {200, 205, 210}, {40, 50, 60}, {240, 240, 240},
     {{160, 110, 60}, {20, 90, 120}, {250, 250, 250}}, 53},
    {"lighthouse", 600, 800, "LIGHTHOUSE", "Day and night", {120, 190, 230}, {230, 40, 40}, {255, 255, 255},
     {{250, 250, 250}, {20, 60, 120}, {250, 210, 60}}, 67},
    {"giftbox", 600, 600, "GIFT BOX", "Open it and win", {120, 20, 60}, {250, 215, 70}, {90, 20, 40},
     {{250, 250, 250}, {40, 170, 150}, {250, 120, 160}}, 79},
};

// A small fixed generator, so the pictures do not depend on the library's
// distributions.
class Dice {
 public:
  explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1) {}
  int Between(int low, int high) {
    state_ = state_ * 1664525u + 1013904223u;
    return low + static_cast<int>((state_ >> 8) % static_cast<unsigned>(high - low + 1));
  }

 private:
  unsigned state_;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill) : picture_{width, height, {}} {
    picture_.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    Rect(0, 0, width, height, fill);
  }
  const Picture& picture() const { return picture_; }

  void Blend(int x, int y, Rgb c, float alpha = 1) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    std::uint8_t* p = &picture_.rgba[(static_cast<std::size_t>(y) * picture_.width + x) * 4];
    const std::uint8_t channels[] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (channels[i] - p[i]) * alpha));
    p[3] = 255;
  }
  void Rect(int left, int top, int right, int bottom, Rgb c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) Blend(x, y, c);
  }
  void Disc(int cx, int cy, int radius, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Blend(x, y, c);
  }
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Rgb colour) {
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const int left = static_cast<int>(std::min({a.x, b.x, c.x})), right = static_cast<int>(std::max({a.x, b.x, c.x}));
    const int top = static_cast<int>(std::min({a.y, b.y, c.y})), bottom = static_cast<int>(std::max({a.y, b.y, c.y}));
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        const float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) Blend(x, y, colour);
      }
  }
  // Text centred on (cx, cy), `size` pixels a line.
  void Text(const Font& font, const std::string& text, float size, float cx, float cy, Rgb c) {
    const Picture& atlas = *font.atlas();
    for (const GlyphQuad& g : font.Layout(text, size)) {
      const int left = static_cast<int>(std::floor(cx + g.low.x)), right = static_cast<int>(std::ceil(cx + g.high.x));
      const int top = static_cast<int>(std::floor(cy - g.high.y)), bottom = static_cast<int>(std::ceil(cy - g.low.y));
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          const float u = (x + 0.5f - cx - g.low.x) / (g.high.x - g.low.x);
          const float v = (cy - g.high.y - y - 0.5f) / (g.low.y - g.high.y);
          if (u < 0 || u > 1 || v < 0 || v > 1) continue;
          const Vec2 at = g.atlasTopLeft + Scale(g.atlasBottomRight - g.atlasTopLeft, {u, v});
          const int ax = std::clamp(static_cast<int>(at.x * atlas.width), 0, atlas.width - 1);
          const int ay = std::clamp(static_cast<int>(at.y * atlas.height), 0, atlas.height - 1);
          Blend(x, y, c, atlas.rgba[(static_cast<std::size_t>(ay) * atlas.width + ax) * 4 + 3] / 255.0f);
        }
    }
  }

 private:
  Picture picture_;
};

Picture Paint(const MarkerLook& look, const Font& font) {
  Canvas canvas(look.width, look.height, look.background);
  Dice dice(look.seed);
  const int w = look.width, h = look.height;
  // A checker in one corner only: no picture matches its own mirror image.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      if ((x + y) % 2 == 0) canvas.Rect(16 + x * 14, 16 + y * 14, 30 + x * 14, 30 + y * 14, look.band);
  for (int i = 0; i < 46; ++i) {
    const Rgb colour = look.shapes[dice.Between(0, 2)];
    const int x = dice.Between(0, w), y = dice.Between(h / 8, h), size = dice.Between(10, w / 9);
    switch (dice.Between(0, 2)) {
      case 0: canvas.Disc(x, y, size, colour); break;
      case 1: canvas.Rect(x, y, x + size * 2, y + dice.Between(8, size), colour); break;
      default:
        canvas.Triangle({float(x), float(y)}, {float(x + size * 2), float(y + dice.Between(-size, size))},
                        {float(x + dice.Between(0, size)), float(y - size * 2)}, colour);
    }
  }
  // Thin stripes along the bottom edge give fine detail at a distance.
  for (int x = 0; x < w; x += 12) canvas.Rect(x, h - 36, x + 5 + (x / 12) % 4, h - 12, look.band);
  const int bandTop = h / 3, bandBottom = bandTop + 150;
  canvas.Rect(0, bandTop, w, bandBottom, look.band);
  canvas.Text(font, look.title, 84, w * 0.5f, bandTop + 58.0f, look.ink);
  canvas.Text(font, look.subtitle, 38, w * 0.5f, bandTop + 120.0f, look.ink);
  return canvas.picture();
}

// A desk under a window, seen from above at an angle: the room the tour's
// camera shows around the printed targets.
Picture PaintDesk() {
  constexpr int w = 540, h = 960;
  Canvas canvas(w, h, {196, 186, 170});
  canvas.Rect(300, 40, 500, 300, {170, 205, 230});
  canvas.Rect(396, 40, 404, 300, {230, 230, 225});
  canvas.Rect(300, 166, 500, 174, {230, 230, 225});
  for (int y = 360; y < h; ++y) {
    // The desk top widens towards the camera.
    const int inset = (h - y) / 6;
    const std::uint8_t shade = static_cast<std::uint8_t>(120 + (y - 360) / 12);
    canvas.Rect(inset - 60, y, w - inset + 60, y + 1, {shade, static_cast<std::uint8_t>(shade * 0.7f), 70});
    if (y % 37 == 0) canvas.Rect(inset - 60, y, w - inset + 60, y + 2, {110, 75, 50});
  }
  canvas.Rect(40, 250, 66, 380, {60, 60, 64});
  canvas.Triangle({10, 260}, {100, 260}, {54, 200}, {240, 200, 90});
  canvas.Rect(430, 300, 500, 390, {180, 90, 60});
  canvas.Disc(452, 280, 34, {60, 140, 70});
  canvas.Disc(484, 262, 28, {50, 120, 60});
  canvas.Rect(30, 820, 180, 930, {235, 235, 230});
  canvas.Disc(460, 860, 44, {250, 250, 250});
  canvas.Disc(460, 860, 30, {90, 50, 30});
  return canvas.picture();
}

}  // namespace
}  // namespace orvella

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: orvella-demo-pictures FOLDER CAMERA (writes FOLDER/NAME/NAME.png for each demo target "
                 "and the camera's desk picture CAMERA)\n";
    return 2;
  }
  try {
    const auto font = orvella::Font::Load(orvella::Font::DefaultFile());
    for (const auto& look : orvella::kMarkers) {
      const std::filesystem::path file = std::filesystem::path(argv[1]) / look.name / (std::string(look.name) + ".png");
      std::filesystem::create_directories(file.parent_path());
      orvella::WritePng(orvella::Paint(look, *font), file);
      std::cout << file.string() << "\n";
    }
    orvella::WritePng(orvella::PaintDesk(), argv[2]);
    std::cout << argv[2] << "\n";
  } catch (const std::exception& e) {
    std::cerr << "orvella-demo-pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
