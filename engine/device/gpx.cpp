/*
 * Scans GPX text once from tag to tag, without building a tree, and collects the points it finds.
 * A point's start tag fills current from its lat and lon, child elements add elevation, time and
 * dilutions of precision, and the matching end tag moves current into the result. While field is
 * set, the text since fieldStart belongs to that child. Malformed input leaves through stop() and
 * returns the finished points; the one still open is dropped.
 */
#include "engine/device/gpx.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/device/iso_time.hpp"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Accepts surrounding space and a leading plus, which from_chars itself refuses, so " +12.5 "
// gives 12.5. Trailing text such as "12m", an empty string, infinities and NaN give nothing.
std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// "gpx:trkpt" and "trkpt" are the same element to us.
std::string_view localName(std::string_view name) {
  size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<GpxKind> pointKind(std::string_view name) {
  if (name == "trkpt") return GpxKind::Track;
  if (name == "rtept") return GpxKind::Route;
  if (name == "wpt") return GpxKind::Waypoint;
  return std::nullopt;
}

// The value of attribute name inside a start tag's attribute text.
std::optional<std::string_view> attribute(std::string_view attrs, std::string_view name) {
  size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
    size_t nameStart = i;
    while (i < attrs.size() && attrs[i] != '=' && !std::isspace(static_cast<unsigned char>(attrs[i])))
      ++i;
    std::string_view key = attrs.substr(nameStart, i - nameStart);
    while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
    // An attribute without a value ends the search, and so does an unquoted value below;
    // attributes before it have already been compared.
    if (i >= attrs.size() || attrs[i] != '=') return std::nullopt;
    ++i;
    while (i < attrs.size() && std::isspace(static_cast<unsigned char>(attrs[i]))) ++i;
    if (i >= attrs.size() || (attrs[i] != '"' && attrs[i] != '\'')) return std::nullopt;
    // The value runs to the same kind of quote that opened it, so the other kind may appear
    // inside.
    char quote = attrs[i++];
    size_t valueEnd = attrs.find(quote, i);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    // Compared without its prefix, as element names are. The result is a view into the caller's
    // text, not a copy.
    if (localName(key) == name) return attrs.substr(i, valueEnd - i);
    i = valueEnd + 1;
  }
  return std::nullopt;
}

void stop(const char* why, size_t offset) {
  logWarning(std::string("gpx: ") + why + " at byte " + std::to_string(offset) +
             "; keeping the points read before it");
}

}  // namespace

std::vector<GpxPoint> parseGpx(std::string_view xml) {
  std::vector<GpxPoint> points;
  std::optional<GpxPoint> current;
  std::string_view field;  // "ele", "time", "hdop" or "vdop" while inside one within a point
  size_t fieldStart = 0;

  size_t pos = 0;
  // Each pass must leave pos beyond the markup it handled, or the same '<' would be found again.
  while ((pos = xml.find('<', pos)) != std::string_view::npos) {
    std::string_view rest = xml.substr(pos);
    // Comments, CDATA and declarations may hold anything, including "<trkpt".
    for (auto [open, close] : {std::pair<std::string_view, std::string_view>{"<!--", "-->"},
                               {"<![CDATA[", "]]>"},
                               {"<?", "?>"},
                               {"<!", ">"}}) {
      // The order of the table matters: "<!" also begins comments and CDATA, and tried first it
      // would end them at their first '>'.
      if (rest.substr(0, open.size()) == open) {
        size_t end = xml.find(close, pos + open.size());
        if (end == std::string_view::npos) {
          stop("unterminated markup", pos);
          return points;
        }
        pos = end + close.size();
        // An empty rest tells the code after this loop that the markup was skipped and pos has
        // already moved on.
        rest = {};
        break;
      }
    }
    if (rest.empty()) continue;

    size_t tagEnd = xml.find('>', pos);
    if (tagEnd == std::string_view::npos) {
      stop("unterminated tag", pos);
      return points;
    }
    std::string_view tag = xml.substr(pos + 1, tagEnd - pos - 1);
    size_t tagPos = pos;
    pos = tagEnd + 1;
    bool closing = !tag.empty() && tag.front() == '/';
    // The slashes come off before the name is cut out, so "/trkpt" and "trkpt/" both give trkpt.
    if (closing) tag.remove_prefix(1);
    bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.remove_suffix(1);
    size_t nameEnd = 0;
    while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
    std::string_view name = localName(tag.substr(0, nameEnd));

    if (closing) {
      // Only the end tag of the open field ends it; end tags of other elements inside a point fall
      // through and change nothing.
      if (current && !field.empty() && name == field) {
        // For <ele>12.5</ele>, fieldStart is just after the first '>' and tagPos is at the second
        // '<', which leaves "12.5".
        std::string_view value = xml.substr(fieldStart, tagPos - fieldStart);
        if (field == "ele" || field == "hdop" || field == "vdop") {
          std::optional<double>& slot =
              field == "ele" ? current->elevation : field == "hdop" ? current->hdop : current->vdop;
          slot = parseNumber(value);
          // An elevation may lie below zero, but a dilution of precision may not. Returning here
          // loses the current point, since it is not in points yet.
          if (!slot || (field != "ele" && *slot < 0)) {
            stop(field == "ele" ? "unreadable <ele>" : "unreadable dilution of precision", fieldStart);
            return points;
          }
        } else {
          current->time = parseIsoTime(value);
          if (!current->time) {
            stop("unreadable <time>", fieldStart);
            return points;
          }
        }
        field = {};
      } else if (current && pointKind(name) == current->kind) {
        points.push_back(*current);
        current.reset();
        field = {};
      }
      continue;
    }

    if (auto kind = pointKind(name)) {
      if (current) {
        stop("point inside a point", tagPos);
        return points;
      }
      std::string_view attrs = tag.substr(nameEnd);
      auto lat = attribute(attrs, "lat");
      auto lon = attribute(attrs, "lon");
      auto latV = lat ? parseNumber(*lat) : std::nullopt;
      auto lonV = lon ? parseNumber(*lon) : std::nullopt;
      // The limits themselves are valid, so a latitude of 90 or a longitude of -180 passes. NaN
      // cannot reach this test because parseNumber refuses it.
      if (!latV || !lonV || std::abs(*latV) > 90 || std::abs(*lonV) > 180) {
        stop("point without a valid lat/lon", tagPos);
        return points;
      }
      GpxPoint p;
      p.kind = *kind;
      p.latitude = *latV;
      p.longitude = *lonV;
      // A self-closing point has no end tag to finish it, so it is complete now, without elevation
      // or time.
      if (selfClosing) points.push_back(p);
      else current = p;
    } else if (current && !selfClosing &&
               (name == "ele" || name == "time" || name == "hdop" || name == "vdop")) {
      field = name == "ele" ? "ele" : name == "time" ? "time" : name == "hdop" ? "hdop" : "vdop";
      // pos already stands behind this start tag's '>', where the element's text begins.
      fieldStart = pos;
    }
  }
  // The text ended before the point's end tag; the point is reported and left out.
  if (current) stop("unterminated point", xml.size());
  return points;
}

}  // namespace engine
