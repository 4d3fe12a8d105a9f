// Reading an SVG's declared size and re-framing it on a region, with pugixml; the rasteriser
// only ever sees documents whose size we chose.
#include "SvgDocument.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string_view>

#include "engine/ImageCodec.h"

namespace Engine::detail {
namespace {

// A length in pixels at 96 per inch; none for percentages, "auto" and anything unreadable.
std::optional<double> Length(const char* text) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // A missing attribute reads as empty text and ends here.
  if (end == text || !std::isfinite(v)) return std::nullopt;
  std::string_view unit(end);
  static const std::pair<std::string_view, double> UNITS[] = {
      {"", 1}, {"px", 1}, {"pt", 4.0 / 3}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}, {"em", 16}, {"ex", 8}};
  for (const auto& [name, scale] : UNITS) {
    // The whole rest of the text must be a unit: "1in" gives 96, while "50%" and "12 px" give
    // none.
    if (unit == name) return v * scale;
  }
  return std::nullopt;
}

bool ViewBox(const char* text, double box[4]) {
  std::istringstream in{std::string(text)};
  // Keeps the point as decimal sign whatever the program's locale.
  in.imbue(std::locale::classic());
  for (int i = 0; i < 4; ++i) {
    while (in.peek() == ',' || in.peek() == ' ') in.get();
    if (!(in >> box[i]) || !std::isfinite(box[i])) return false;
  }
  // Width and height must be positive because they are divided by later.
  return box[2] > 0 && box[3] > 0;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// out has to be set before saving; pugixml may call write several times, so each piece is
// appended.
struct Writer : pugi::xml_writer {
  std::vector<std::uint8_t>* out;
  void write(const void* data, size_t size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  }
};

}  // namespace

std::optional<SvgDocument> SvgDocument::Read(const std::vector<std::uint8_t>& bytes, Refusal& refusal) {
  // The reason is set before the check it belongs to, so it means something only when nothing is
  // returned.
  refusal = Refusal::NotSvg;
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) return std::nullopt;
  const pugi::xml_node svg = doc.document_element();
  if (std::string_view(svg.name()) != "svg") return std::nullopt;

  double box[4] = {0, 0, 0, 0};
  const bool hasBox = ViewBox(svg.attribute("viewBox").value(), box);
  std::optional<double> w = Length(svg.attribute("width").value());
  std::optional<double> h = Length(svg.attribute("height").value());
  // One side given: the other follows the viewBox's proportions; neither: the viewBox's size.
  if (w && !h && hasBox) h = *w * box[3] / box[2];
  if (h && !w && hasBox) w = *h * box[2] / box[3];
  if (!w && !h && hasBox) w = box[2], h = box[3];
  refusal = Refusal::NoSize;
  // Written as negated comparisons so that NaN is refused too.
  if (!w || !h || !(*w >= 0.5) || !(*h >= 0.5)) return std::nullopt;
  refusal = Refusal::TooLarge;
  if (*w > MAX_PICTURE_SIDE || *h > MAX_PICTURE_SIDE) return std::nullopt;

  SvgDocument d;
  d.bytes_ = bytes;
  d.width_ = *w;
  d.height_ = *h;
  if (hasBox) {
    d.viewX_ = box[0];
    d.viewY_ = box[1];
    d.scaleX_ = *w / box[2];
    d.scaleY_ = *h / box[3];
    // Unless told to stretch, the view keeps its proportions, centred (the SVG default).
    if (std::string_view(svg.attribute("preserveAspectRatio").value()).substr(0, 4) != "none") {
      // A 200 by 100 picture with a 50 by 50 viewBox has scales 4 and 2; the smaller, 2, is used
      // both ways, leaving a 50 pixel margin left and right and none above or below.
      const double scale = std::min(d.scaleX_, d.scaleY_);
      d.offsetX_ = (*w - box[2] * scale) / 2;
      d.offsetY_ = (*h - box[3] * scale) / 2;
      d.scaleX_ = d.scaleY_ = scale;
    }
  }
  return d;
}

// Parses the stored bytes afresh on each call, so edits to the root element never reach the
// document itself. Read has already parsed these bytes, hence no check on the load.
std::vector<std::uint8_t> SvgDocument::Region(Rect region, int width, int height) const {
  pugi::xml_document doc;
  doc.load_buffer(bytes_.data(), bytes_.size(), pugi::parse_default, pugi::encoding_utf8);
  pugi::xml_node svg = doc.document_element();
  // The region, from picture pixels to the document's user space.
  const double x = viewX_ + (region.x - offsetX_) / scaleX_;
  // Undoes the margin and then the scale: with a margin of 50 and a scale of 2, picture pixel 50
  // lands on the viewBox's own edge and pixel 150 lies 50 units further.
  const double y = viewY_ + (region.y - offsetY_) / scaleY_;
  const double w = region.width / scaleX_, h = region.height / scaleY_;
  // Overwrites an attribute or adds it if absent, so the root's own size and view never survive
  // beside the new ones. Turning proportions off lets the region fill the requested pixels
  // exactly, even when their shapes differ slightly.
  auto set = [&svg](const char* name, const std::string& value) {
    pugi::xml_attribute a = svg.attribute(name);
    if (!a) a = svg.append_attribute(name);
    a.set_value(value.c_str());
  };
  set("width", std::to_string(width));
  set("height", std::to_string(height));
  set("viewBox", Number(x) + " " + Number(y) + " " + Number(w) + " " + Number(h));
  set("preserveAspectRatio", "none");
  std::vector<std::uint8_t> out;
  Writer writer;
  writer.out = &out;
  // Raw format adds no indentation, which could alter whitespace inside text.
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out;
}

}  // namespace Engine::detail
