// The own marker against a real gpsd: Debian's gpsd daemon, fed by gpsfake from a recorded
// walk across the Vaaro fell, read through the scenario runner's gpsd source.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.hpp"
#include "tests/device/loopback.hpp"
#include "tests/location/scenario_fixture.hpp"

extern char** environ;

namespace locationtest {
namespace {


std::string loyda(const std::string& ohjelma) {
  std::string polku = std::getenv("PATH") ? std::getenv("PATH") : "";
  polku += ":/usr/bin:/usr/sbin:/sbin";
  std::istringstream in(polku);
  for (std::string d; std::getline(in, d, ':');)
    if (!d.empty() && access((d + "/" + ohjelma).c_str(), X_OK) == 0) return d + "/" + ohjelma;
  return "";
}

// Whether something listens on the port, read from the kernel's table: a probe connection
// would count as gpsd's client and start the log before the program is there.
bool kuuntelee(int portti) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", portti);
  for (const char* taulu : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(taulu);
    std::string rivi;
    std::getline(in, rivi);
    while (std::getline(in, rivi)) {
      std::istringstream r(rivi);
      std::string nro, paikallinen, etä, tila;
      r >> nro >> paikallinen >> etä >> tila;
      if (tila == "0A" && paikallinen.size() > 5 && paikallinen.substr(paikallinen.size() - 4) == hex) return true;
    }
  }
  return false;
}

// gpsfake and its gpsd in a process group of their own, ended with it.
class Gpsfake {
 public:
  Gpsfake(const std::string& ohjelma, const std::string& loki, int portti) {
    const std::string p = std::to_string(portti);
    std::vector<std::string> args = {ohjelma, "-1", "-q", "-c", "0.2", "-P", p, loki};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // gpsfake finds gpsd on the PATH, which need not hold the system folders under ctest.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("PATH=", 0) != 0) env.push_back(*e);
    env.push_back(std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "") + ":/usr/sbin:/sbin");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    if (posix_spawn(&pid_, ohjelma.c_str(), nullptr, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attr);
  }
  ~Gpsfake() { lopeta(); }
  bool kaynnissa() const { return pid_ > 0; }
  void lopeta() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    // gpsfake does not always heed a TERM while its gpsd goes down: then the group is killed.
    const auto raja = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > raja) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// The positions of the log, in order: latitude and longitude of each GGA sentence.
std::vector<std::array<double, 2>> lokinPaikat(const std::string& loki) {
  std::vector<std::array<double, 2>> out;
  std::ifstream in(loki);
  auto asteet = [](const std::string& s, int astenumerot) {
    return std::stod(s.substr(0, astenumerot)) + std::stod(s.substr(astenumerot)) / 60;
  };
  for (std::string rivi; std::getline(in, rivi);) {
    if (rivi.rfind("$GPGGA,", 0) != 0) continue;
    std::vector<std::string> f;
    std::istringstream r(rivi);
    for (std::string k; std::getline(r, k, ',');) f.push_back(k);
    out.push_back({asteet(f[2], 2), asteet(f[4], 3)});
  }
  return out;
}

TEST(RealGpsd, TheMarkerFollowsAWalkAndKeepsItsLastFixWhenGpsdGoes) {
  const std::string gpsfake = loyda("gpsfake");
  ASSERT_FALSE(gpsfake.empty()) << "gpsfake is missing: scripts/setup installs gpsd and gpsd-clients";
  ASSERT_FALSE(loyda("gpsd").empty()) << "gpsd is missing: scripts/setup installs it";
  const std::string loki = fixture("vaaro_walk.nmea");
  const auto paikat = lokinPaikat(loki);
  ASSERT_EQ(paikat.size(), 12u);

  const int portti = devicetest::freeLoopbackPort();
  Gpsfake fake(gpsfake, loki, portti);
  ASSERT_TRUE(fake.kaynnissa());
  const auto raja = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!kuuntelee(portti) && std::chrono::steady_clock::now() < raja)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(kuuntelee(portti)) << "gpsd did not start listening on " << portti;

  // Each round lets gpsd move on in real time, then runs 8 s of the program: one fix.
  const std::string kierros =
      "sleep 0.6\nwait 8\ndump Testi.halkepsikoord Testi.GPSsijainti sijaintipallotesti.renderer "
      "sijaintipallotesti.localPosition\n";
  std::string kavely = "edition Vaaro\ndevice android 540 960 210\nlocation-gpsd " + std::to_string(portti) +
                       "\nwait 6\n" + kOmaSijaintiPaalle;
  for (int i = 0; i < 14; ++i) kavely += kierros;
  engine::LogCapture log(true);
  Skenaario s;
  const std::vector<nlohmann::json> dumps = s.aja(kavely);
  ASSERT_EQ(dumps.size(), 14u);

  // The published fixes are positions of the log, in the order walked, and the marker stands
  // on the terrain below each.
  std::vector<size_t> kuljetut;
  for (const auto& d : dumps) {
    const std::string fix = d["values"]["Testi.halkepsikoord"];
    if (fix == "67.5673,24.2276") continue;  // the edition's start value: no fix yet
    const size_t pilkku = fix.find(',');
    const double lat = std::stod(fix.substr(0, pilkku)), lon = std::stod(fix.substr(pilkku + 1));
    size_t i = 0;
    while (i < paikat.size() && !(std::fabs(paikat[i][0] - lat) < 1e-4 && std::fabs(paikat[i][1] - lon) < 1e-4)) ++i;
    ASSERT_LT(i, paikat.size()) << fix << " is no position of the log";
    if (kuljetut.empty() || kuljetut.back() != i) kuljetut.push_back(i);
    EXPECT_TRUE(d["values"]["sijaintipallotesti.renderer"].get<bool>()) << fix;
    const auto xz = tasolle(fix);
    EXPECT_NEAR(d["values"]["sijaintipallotesti.localPosition"][0].get<float>(), xz[0], 0.05f) << fix;
    EXPECT_NEAR(d["values"]["sijaintipallotesti.localPosition"][2].get<float>(), xz[1], 0.05f) << fix;
  }
  EXPECT_GE(kuljetut.size(), 3u) << "the marker moved along the walk";
  for (size_t k = 1; k < kuljetut.size(); ++k) EXPECT_GT(kuljetut[k], kuljetut[k - 1]) << "in the order walked";
  const std::string viimeisin = dumps.back()["values"]["Testi.halkepsikoord"];

  // gpsd goes away mid-track: the last fix stays shown, and the hang-up is said once however
  // often the fixes retry.
  fake.lopeta();
  const auto perassa = s.aja(kierros + kierros + kierros + kierros);
  const auto& viimeinen = perassa.back()["values"];
  EXPECT_EQ(viimeinen["Testi.GPSsijainti"], "Ei saatu laitesijaintia.");
  EXPECT_EQ(viimeinen["Testi.halkepsikoord"], viimeisin);
  EXPECT_TRUE(viimeinen["sijaintipallotesti.renderer"].get<bool>());
  EXPECT_EQ(log.count("connection closed"), 1u);
  EXPECT_LE(log.count("W gpsd"), 2u) << "at most a refused first try and the hang-up";
}

}  // namespace
}  // namespace locationtest
