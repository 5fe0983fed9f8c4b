/*
 * Checks how named texts and images are looked up and how image bytes are decoded. Pictures are
 * encoded in memory with stb and either handed straight to the decoder or written into a fresh
 * temporary folder that serves as the resource root. The lookup tests then ask for names without
 * an extension and compare what comes back with the files put there, with overrides, with pictures
 * stored at run time or with the cache. Refusals are checked twice, by the empty result and by the
 * log line that goes with it.
 */
#include "engine/resources/resources.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;
using engine::Image;
using engine::LogCapture;
using engine::Resources;

namespace {

// stb may hand over the encoded bytes in several pieces, so each call appends to the string passed
// as ctx.
void appendBytes(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size);
}

// 2x1 picture: an opaque red pixel and a half-transparent blue one.
const uint8_t kPixels[] = {255, 0, 0, 255, 0, 0, 255, 128};

std::string encodePng() {
  std::string out;
  // The last argument is the row stride: 2 pixels x 4 bytes = 8.
  stbi_write_png_to_func(appendBytes, &out, 2, 1, 4, kPixels, 8);
  return out;
}

std::string encodeJpeg(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 200);
  std::string out;
  stbi_write_jpg_to_func(appendBytes, &out, w, h, 3, rgb.data(), 90);
  return out;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "resources-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the root is taken from the pattern only after the
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    res.setRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }

  void put(const std::string& rel, const std::string& bytes) {
    fs::create_directories(fs::path(root + "/" + rel).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test reads it.
    std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
  }

  std::string root;
  Resources res;
};

TEST(DecodeImage, PngKeepsPixelsAndJpegIsForcedToRgba) {
  auto png = engine::decodeImage(encodePng());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 2);
  EXPECT_EQ(png->height, 1);
  EXPECT_EQ(png->rgba, std::vector<uint8_t>(std::begin(kPixels), std::end(kPixels)));

  auto jpg = engine::decodeImage(encodeJpeg(3, 5));
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->width, 3);
  EXPECT_EQ(jpg->height, 5);
  ASSERT_EQ(jpg->rgba.size(), 3u * 5 * 4);
  // JPEG carries no alpha; the decoder has to fill it in as opaque.
  EXPECT_EQ(jpg->rgba[3], 255);

  // Bytes FF C4 inside a PNG are data, not a JPEG table (a generated icon once held them).
  std::string marked = encodePng();
  // The last 12 bytes of a PNG are its end chunk, so this puts a text chunk with 6 data bytes just
  // before it. The explicit length 18 keeps the embedded zeros.
  marked.insert(marked.size() - 12, std::string("\0\0\0\x06teXt\xff\xc4\x01\0\0\0\0\0\0\0", 18));
  EXPECT_TRUE(engine::decodeImage(marked));

  LogCapture log(true);
  // Signature and header chunk take 8 + 25 = 33 bytes, so 30 cuts inside the header's checksum.
  std::string truncated = encodePng().substr(0, 30);
  for (const std::string& bad : {std::string(), std::string("not an image"), truncated}) {
    EXPECT_FALSE(engine::decodeImage(bad));
  }
  EXPECT_EQ(log.count("image:"), 3u);
}

TEST(DecodeImage, ASizeCapRefusesLargerImagesBeforeDecoding) {
  LogCapture log(true);
  // The cap is inclusive and applies to the longer side: 3 x 5 passes at 5 and fails at 4.
  EXPECT_TRUE(engine::decodeImage(encodeJpeg(3, 5), 5));
  EXPECT_FALSE(engine::decodeImage(encodeJpeg(3, 5), 4));
  EXPECT_FALSE(engine::decodeImage(encodePng(), 1));
  EXPECT_EQ(log.count("image:"), 2u) << "one line for each refused image";
}

TEST_F(ResourcesTest, ImagesMadeAtRunTimeAreFoundByNameUntilDropped) {
  auto img = engine::decodeImage(encodePng());
  ASSERT_TRUE(img);
  res.putImage("www/kamerakuva1", *img);
  ASSERT_TRUE(res.sharedImage("www/kamerakuva1"));
  EXPECT_EQ(res.sharedImage("www/kamerakuva1")->width, 2);
  EXPECT_TRUE(res.isRunTimeImage("www/kamerakuva1"));
  res.dropImage("www/kamerakuva1");
  EXPECT_FALSE(res.hasImage("www/kamerakuva1"));
  EXPECT_FALSE(res.isRunTimeImage("www/kamerakuva1"));
}

TEST_F(ResourcesTest, TextIsFoundByNameInExtensionOrder) {
  // The same name is stored under two extensions with different contents, so the text returned
  // shows which wins: csv before json, txt before a bare name.
  put("tieruudut.csv", "csv");
  put("tieruudut.json", "json");
  put("PaikatNimi.txt", "txt");
  put("PaikatNimi", "bare");
  put("raw", "no extension");
  put("sub/folder/deep.json", "{}");
  EXPECT_EQ(res.text("tieruudut"), "csv");
  EXPECT_EQ(res.text("PaikatNimi"), "txt");
  EXPECT_EQ(res.text("raw"), "no extension");
  EXPECT_EQ(res.text("sub/folder/deep"), "{}");
  EXPECT_EQ(res.text("missing"), std::nullopt);
  // A folder of the same name is not a text.
  EXPECT_EQ(res.text("sub"), std::nullopt);
}

TEST_F(ResourcesTest, ImagesLoadFromSubFoldersAndAreCached) {
  put("pienoiskuvat/kuva.png", encodePng());
  put("saapallot_mitt/12.jpg", encodeJpeg(4, 4));
  put("broken.png", "garbage");
  auto img = res.image("pienoiskuvat/kuva");
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 2);
  EXPECT_TRUE(res.hasImage("saapallot_mitt/12"));
  EXPECT_FALSE(res.isRunTimeImage("saapallot_mitt/12"));
  EXPECT_FALSE(res.hasImage("pienoiskuvat/none"));
  {
    LogCapture log(true);
    EXPECT_FALSE(res.image("broken"));
    EXPECT_TRUE(log.contains("broken.png"));
  }

  // Served from the cache once decoded, even with the file gone.
  auto first = res.sharedImage("pienoiskuvat/kuva");
  fs::remove(root + "/pienoiskuvat/kuva.png");
  // Compares pointers: the very same decoded image must come back.
  EXPECT_EQ(res.sharedImage("pienoiskuvat/kuva"), first);
  // A new root starts a new cache.
  res.setRoot(root);
  EXPECT_FALSE(res.hasImage("pienoiskuvat/kuva"));
}

TEST_F(ResourcesTest, OverridesWinUntilCleared) {
  put("vihrea.png", encodePng());
  put("alt/other.jpg", encodeJpeg(7, 3));
  put("hotspots.json", "packaged");
  // Loads the packaged picture first, so the override below must also win over an image already
  // asked for.
  ASSERT_EQ(res.image("vihrea")->width, 2);

  res.overrideImage("vihrea", root + "/alt/other.jpg");
  res.overrideText("hotspots", "from test");
  res.overrideText("only_override", "x");
  EXPECT_EQ(res.image("vihrea")->width, 7);
  EXPECT_EQ(res.text("hotspots"), "from test");
  EXPECT_EQ(res.text("only_override"), "x");

  res.clearOverrides();
  EXPECT_EQ(res.image("vihrea")->width, 2);
  EXPECT_EQ(res.text("hotspots"), "packaged");
  EXPECT_EQ(res.text("only_override"), std::nullopt);
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootAreRefused) {
  put("inner/secret.txt", "s");
  // A real file beside the root, reachable as relOut plus .txt, so an empty result can't be put
  // down to a missing file.
  fs::path outside = fs::path(root).parent_path() / (fs::path(root).filename().string() + "-x.txt");
  std::ofstream(outside) << "outside";
  std::string relOut = "../" + fs::path(root).filename().string() + "-x";
  for (const std::string& name :
       {relOut, std::string("inner/../../x"), std::string("/etc/hostname"), std::string(""),
        std::string("inner\\secret"), std::string("inner/secret\0x", 14)}) {
    SCOPED_TRACE(name);
    // A fresh capture for each name, so every refusal must log its own line.
    LogCapture log(true);
    EXPECT_EQ(res.text(name), std::nullopt);
    EXPECT_FALSE(res.hasImage(name));
    EXPECT_TRUE(log.contains("refused resource name"));
  }
  // It lies outside the root, so TearDown would not remove it.
  fs::remove(outside);
}

}  // namespace
