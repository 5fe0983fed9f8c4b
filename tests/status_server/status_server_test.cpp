// The sample server over real loopback HTTP: files under their paths, the clock endpoint in
// the form the status cycle reads, refused paths and the fault modes.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "app/status/server_time.hpp"
#include "tools/status_server/status_server.hpp"

namespace {

namespace fs = std::filesystem;
using status_server::Palvelin;

// Each test gets a fresh server and client over its own small folder. The process id in the
// folder's name keeps test processes running at the same time apart.
class StatusServer : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("status_server_test_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "vaaro/huolto");
    std::ofstream(root_ / "vaaro/huolto/OV_Mobi_scripti.txt") << "*ov_1_hissi Hissi|||9:00|16:00||Avoinna";
    // Lies one level above the served root, so a path that climbs out would find a real file and a
    // 404 cannot be put down to a missing one.
    std::ofstream(root_.parent_path() / "outside_secret.txt") << "secret";
    status_server::Asetukset a;
    a.juuri = root_.string();
    a.aika = "09:45";
    a.pvm = "23.12.2026";
    server_ = std::make_unique<Palvelin>(a);
    ASSERT_GT(server_->kaynnista(), 0);
    client_ = std::make_unique<httplib::Client>(server_->origin());
    client_->set_read_timeout(5, 0);
  }
  void TearDown() override {
    // The server goes first, so it is not serving from the folder while that is deleted.
    server_.reset();
    fs::remove_all(root_);
  }
  fs::path root_;
  std::unique_ptr<Palvelin> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(StatusServer, ServesFilesAndTheClockInTheReadersForm) {
  auto r = client_->Get("/vaaro/huolto/OV_Mobi_scripti.txt");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "*ov_1_hissi Hissi|||9:00|16:00||Avoinna");

  auto t = client_->Get(status_server::kAikaPolku);
  ASSERT_TRUE(t);
  Palvelinaika a = lueAika(t->body);
  // The clock time reads as hours * 100 + minutes: "09:45" gives 945.
  EXPECT_EQ(a.rinneaikanum, 945);
  EXPECT_EQ(a.pvm.value_or(""), "23.12.2026");
  server_->asetaAika("16:01");
  EXPECT_EQ(lueAika(client_->Get(status_server::kAikaPolku)->body).rinneaikanum, 1601);
  server_->asetaAika(std::nullopt);  // the local time still parses
  EXPECT_GE(lueAika(client_->Get(status_server::kAikaPolku)->body).rinneaikanum, 0);
}

TEST_F(StatusServer, RefusesPathsOutsideTheFolder) {
  // The last path spells ".." as %2e%2e, which a check made before decoding would let through.
  for (const char* p : {"/../outside_secret.txt", "/vaaro/../../outside_secret.txt", "/vaaro/huolto/none.txt",
                        "/vaaro/huolto", "/%2e%2e/outside_secret.txt"}) {
    auto r = client_->Get(p);
    ASSERT_TRUE(r) << p;
    EXPECT_EQ(r->status, 404) << p;
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << p;
  }
}

// Starts from a default Viat on every call, so a case carries just the faults its lambda sets. The
// lambdas capture nothing, which lets them convert to the plain function pointer.
status_server::Viat viat(void (*set)(status_server::Viat&)) {
  status_server::Viat v;
  set(v);
  return v;
}

TEST_F(StatusServer, FaultModes) {
  const std::string path = "/vaaro/huolto/OV_Mobi_scripti.txt";
  server_->asetaViat(viat([](auto& v) { v.virhestatus = 503; }));
  auto r = client_->Get(path);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 503);

  server_->asetaViat(viat([](auto& v) { v.roska = true; }));
  r = client_->Get(path);
  ASSERT_TRUE(r);
  // Garbage keeps the real file's length, so a reader cannot tell it by size.
  EXPECT_EQ(r->body.size(), fs::file_size(root_ / "vaaro/huolto/OV_Mobi_scripti.txt"));
  EXPECT_EQ(r->body.find("*ov_1_hissi"), std::string::npos);

  server_->asetaViat(viat([](auto& v) { v.katkaistu = true; }));
  EXPECT_FALSE(client_->Get(path));  // the announced length never arrives

  server_->asetaViat(viat([](auto& v) {
    v.virhestatus = 500;
    v.polkuAlku = "/webcams";
  }));
  // The file's path does not begin with polkuAlku, so the 500 passes it by, while the clock
  // endpoint still gets it.
  EXPECT_EQ(client_->Get(path)->status, 200);
  EXPECT_EQ(client_->Get(status_server::kAikaPolku)->status, 500);

  server_->asetaViat(viat([](auto& v) { v.viiveMs = 800; }));
  // 200000 microseconds are 200 ms, well under the 800 ms delay, so the read times out; the 5 s
  // from SetUp would outlast it.
  client_->set_read_timeout(0, 200000);
  EXPECT_FALSE(client_->Get(path));
}

}  // namespace
