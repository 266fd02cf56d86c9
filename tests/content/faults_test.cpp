// Servers, files and processes that misbehave. Each time the error names the thing and the reason,
// the cache stays whole, and the next launch against healthy content works.
#include <signal.h>
#include <sys/socket.h>

#include "content/content_fixture.h"
#include "content/scripted_server.h"
#include "support/child_process.h"

namespace tovra_test {
namespace {

using namespace std::chrono_literals;
using Client = ScriptedServer::Client;
using Clock = std::chrono::steady_clock;
using platform::ContentError;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;

// This is 18 bytes long, and the tests below spell that number out in the messages they expect, so
// a change to the text changes those too.
const std::string kNote = "the published note";

// Each test starts with one published note and an empty cache, and bends one thing from there.
class FaultTest : public ContentTest {
 protected:
  FaultTest() {
    content_.Add("Note.txt", kNote);
    content_.Publish();
  }

  // The error that ends a launch which refreshes the catalog and loads the note.
  template <class Error = ContentError>
  std::string ErrorOf(const platform::ContentSettings& settings) {
    // The launch is ended before the text is returned, so a caller can examine or delete the cache
    // with no client at work on it.
    Launch(settings);
    const std::string text = ErrorText<Error>([] { RefreshedText("Note"); });
    Quit();
    return text;
  }

  // The cache is checked first, before a healthy launch can repair it. Publishing again then
  // undoes what the test did to the server's files, which lets a loop call this after each case.
  void ExpectRecovery() {
    ExpectWholeCache();
    content_.Publish();
    Launch(content_.Settings());
    EXPECT_EQ(RefreshedText("Note"), kNote);
    Quit();
    // Any other name here would be something a failed transfer left behind.
    for (const auto& file : fs::directory_iterator(content_.cache()))
      EXPECT_THAT(file.path().filename(), AnyOf("files", "catalog.hash"));
    EXPECT_THAT(log_->AllLines(), ::testing::IsEmpty());
    // The next case has to start cold. With the note still in the cache, its load would not need
    // the server, and the fault under test would never be met.
    fs::remove_all(content_.cache());
  }

  // Size and digest are the true ones, so a load that fails can only be objecting to the path.
  void PublishNoteAt(const std::string& load_path) {
    PublishCatalog(platform::Catalog::Write(
        {{"Note", {}, platform::AssetKind::Bytes, load_path, kNote.size(), Digest::Of(kNote), {}}}));
  }

  // Read from the hash file at each call, so after PublishCatalog it names the new catalog. The
  // empty root leaves a path that can be appended to a URL or to a folder.
  std::string CatalogPath() const { return platform::FileAt("", CatalogOf(content_.server())); }
};

// The connection closes once the answer is sent, so a head that promises more than the answer
// holds leaves the client with a body cut short.
ScriptedServer::Script Sends(const std::string& answer) {
  return [answer](const Client& client) { client.Send(answer); };
}

// The head must stop after a complete header line, because the last header and the blank line are
// added here. No chunk of size zero is sent, so the body has no end and the loop stops only when
// the client hangs up.
ScriptedServer::Script SendsForever(const std::string& head) {
  return [head](const Client& client) {
    client.Send(head + "Transfer-Encoding: chunked\r\n\r\n");
    // Chunk sizes are written in hexadecimal: 4000 stands for 0x4000, or 16384 bytes.
    const std::string chunk = "4000\r\n" + std::string(0x4000, 'x') + "\r\n";
    while (client.Send(chunk)) continue;
  };
}

// Promises 18 bytes, sends 3 and keeps the connection open. Returning early would close it, and
// the client would see a body cut short instead of a stall.
void Stall(const Client& client) {
  client.Send(ScriptedServer::Head(kNote.size()) + "the");
  client.WaitUntilGone();
}

TEST_F(FaultTest, AServerThatCannotProveItselfIsRefused) {
  HttpsServer server(content_.server());
  const Certificates other_authority;
  const auto names_hash_file = HasSubstr(server.url() + "/catalog.hash");
  EXPECT_THAT(ErrorOf(content_.Settings(server.url(), other_authority.ca_bundle())),
              AllOf(names_hash_file, HasSubstr("certificate")));
  EXPECT_THAT(ErrorOf(content_.Settings(server.url(), {})), AllOf(names_hash_file, HasSubstr("certificate")));
  // Both launches gave up during the handshake, so not even the path of the hash file was sent.
  EXPECT_TRUE(server.TakeRequests().empty());

  const HttpsServer other_host(content_.server(), "DNS:other.example");
  EXPECT_THAT(ErrorOf(content_.Settings(other_host)), AllOf(HasSubstr(other_host.url()), HasSubstr("host name")));
  ExpectRecovery();
}

TEST_F(FaultTest, WrongFilesOnTheServer) {
  const HttpsServer server(content_.server());
  // The tampered note is also 18 bytes long, so its size gives nothing away and only the digest
  // can. The note with "!" added has 19 and is stopped by the size limit instead.
  const std::string note = FileWith("", kNote), catalog = CatalogPath(), tampered = "the tampered note!";
  const std::string tampered_digest = "got " + Digest::Of(tampered).text();
  const struct {
    std::string path;
    std::optional<std::string> bytes;
    std::vector<std::string> named;
  } cases[] = {
      {note, std::nullopt, {"'Note'", "HTTP status 404"}},
      {note, tampered, {"'Note'", "expected SHA-256 " + Digest::Of(kNote).text(), tampered_digest}},
      {note, kNote + "!", {"'Note'", "longer than the 18 bytes"}},
      {catalog, std::nullopt, {"HTTP status 404"}},
      {catalog, tampered, {"expected SHA-256 " + CatalogOf(content_.server()).text(), tampered_digest}},
      {"/catalog.hash", std::nullopt, {"HTTP status 404"}},
      {"/catalog.hash", "<html>", {"does not hold a SHA-256 digest"}},
  };
  for (const auto& c : cases) {
    const std::string file = content_.server().string() + c.path;
    fs::remove(file);
    // A case without bytes leaves the file missing, which gives the 404.
    if (c.bytes) Overwrite(file, *c.bytes);
    const std::string error = ErrorOf(content_.Settings(server));
    EXPECT_THAT(error, HasSubstr(server.url() + c.path));
    for (const std::string& part : c.named) EXPECT_THAT(error, HasSubstr(part));
    ExpectRecovery();
  }
}

TEST_F(FaultTest, AMalformedCatalogLeavesTheOneBeforeInUse) {
  const HttpsServer server(content_.server());
  Launch(content_.Settings(server));
  Finish(Refresh());
  const Digest good = CatalogOf(content_.server());
  // This is valid JSON stored under its true digest, so it passes the integrity check and fails
  // only when the entries are read, where a key must be a string.
  PublishCatalog(R"({"entries": [{"key": 7}]})");
  EXPECT_THAT(ErrorText<platform::DataError>([] { Finish(Refresh()); }),
              HasSubstr(server.url() + CatalogPath() + ": entries[0].key: "));
  // Still the same launch: the failed refresh must leave both the catalog in memory and the one
  // named in the cache as they were.
  EXPECT_EQ(Text("Note"), kNote);
  EXPECT_EQ(CatalogOf(content_.cache()), good);
  ExpectRecovery();
}

TEST_F(FaultTest, BrokenAnswers) {
  // Both heads are unfinished. The second stops inside its Location line, so a case appends the
  // target and then a line end, which no_body brings with it.
  const std::string note = FileWith("", kNote), ok = "HTTP/1.1 200 OK\r\n", moved = "HTTP/1.1 302 Found\r\nLocation: ";
  const std::string no_body = "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  // Two cases send the same three bytes. Under a head that promises 18 the transfer itself fails;
  // under one that promises 3 it succeeds, and the digest has to catch it.
  const struct {
    const char* name;
    std::string path;
    ScriptedServer::Script script;
    std::string reason;
  } cases[] = {
      // The words for a connection that ends early are libcurl's or OpenSSL's.
      {"body cut short", note, Sends(ScriptedServer::Head(kNote.size()) + "the"), ""},
      {"dropped connection", note, [](const Client&) {}, ""},
      {"short body", note, Sends(ScriptedServer::Head(3) + "the"), "integrity check"},
      {"stall", note, Stall, "too slow"},
      {"endless asset", note, SendsForever(ok), "longer than the 18 bytes"},
      {"endless catalog", CatalogPath(), SendsForever(ok), "longer than the 16777216 bytes"},
      {"endless hash file", "/catalog.hash", SendsForever(ok), "longer than the 256 bytes"},
      {"endless redirect body", note, SendsForever(moved + "/catalog.hash\r\n"), "HTTP status 302"},
      {"redirect circle", note, Sends(moved + note + no_body), "redirects"},
      {"redirect to http", note, Sends(moved + "http://127.0.0.1:1/x" + no_body), "http://127.0.0.1:1/x"},
      {"redirect to a file", note, Sends(moved + FileWith("file://" + content_.server().string(), kNote) + no_body),
       "only https://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptedServer server(content_.server(), c.path, c.script);
    platform::ContentSettings settings = content_.Settings(server.url(), server.ca_bundle());
    // Shortened for the stalling case alone, so that it ends after about a second.
    if (c.reason == "too slow") settings.https.stall_timeout = 1s;
    // Redirects included, the error names the address first asked for.
    EXPECT_THAT(ErrorOf(settings), AllOf(HasSubstr(server.url() + c.path + ": "), HasSubstr(c.reason)));
    ExpectRecovery();
  }
}

TEST_F(FaultTest, ARedirectWithinHttpsIsFollowed) {
  // The scripted server serves this like any other file in its folder, and the bytes match the
  // note's digest, so the load succeeds once the redirect is followed.
  Overwrite(content_.server() / "moved", kNote);
  const ScriptedServer server(content_.server(), FileWith("", kNote),
                              Sends("HTTP/1.1 302 Found\r\nLocation: /moved\r\nConnection: close\r\n\r\n"));
  Launch(content_.Settings(server.url(), server.ca_bundle()));
  EXPECT_EQ(RefreshedText("Note"), kNote);
  Quit();
}

TEST_F(FaultTest, AServerThatIsDownOrNeverShakesHands) {
  // The port is reserved but nobody listens on it yet, so the first launch is refused at once.
  const LoopbackPort port;
  platform::ContentSettings settings = content_.Settings(port.url(), {});
  EXPECT_THAT(ErrorOf(settings), AllOf(HasSubstr(port.url()), HasSubstr("connect")));
  // Now the kernel completes TCP connections by itself, but nobody accepts them or answers the TLS
  // handshake. The connect timeout has to cover the handshake too.
  listen(port.descriptor(), 1);
  settings.https.connect_timeout = 1s;
  EXPECT_THAT(ErrorOf(settings), AllOf(HasSubstr(port.url()), HasSubstr("time")));
}

TEST_F(FaultTest, LoadPathsReachOnlyHttpsAndTheFolderOfTheSettings) {
  const HttpsServer server(content_.server());
  // Both files hold the note's true bytes, so neither size nor digest would stop a load that
  // reached them.
  const std::string local_file = FileWith(content_.server(), kNote), outside = content_.assets() / "Note.txt";
  // In the case with two "..", the first step leads from files back to the content folder and the
  // second leaves it, so the path has to be resolved before it is compared.
  const struct {
    bool over_https;
    std::string load_path, reason;
  } cases[] = {
      {true, local_file, "only https://"},
      {true, "file://" + local_file, "only https://"},
      {true, "http://127.0.0.1:1/note", "only https://"},
      {true, "{Brenn.host}/note", "unknown token '{Brenn.host}'"},
      {false, "http://127.0.0.1:1/note", "only https://"},
      {false, outside, "outside the content folder"},
      {false, "{Brenn.cdn_url}/files/../../assets/Note.txt", "outside the content folder"},
      {false, "{Brenn.cdn_url}/files", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load_path);
    PublishNoteAt(c.load_path);
    EXPECT_THAT(ErrorOf(c.over_https ? content_.Settings(server) : content_.Settings()),
                AllOf(HasSubstr("'Note'"), HasSubstr(c.reason)));
  }
  // The rule holds for the content URL itself, not just for the load paths in a catalog.
  EXPECT_THAT(ErrorOf(content_.Settings("http://127.0.0.1:1", {})), HasSubstr("only https://"));
  ExpectRecovery();
}

TEST_F(FaultTest, ATamperedAssetFailsThoseThatReferToItAndCanBeTriedAgain) {
  content_.Add("Ann.json", SpriteOf("Note"));
  content_.PublishAsBuiltIn();
  Overwrite(FileWith(content_.server(), kNote), "tampered");
  Launch(content_.Settings());
  // The load asks for Ann, but the error must name the note that Ann refers to, since that is the
  // file to mend.
  EXPECT_THAT(ErrorText<ContentError>([] { Finish(Content::System().LoadByKey("Ann")); }),
              AllOf(HasSubstr("'Note'"), HasSubstr("integrity check")));
  // The launch goes on without a restart, so this also shows that the failed load was not kept as
  // the answer for later ones.
  content_.Publish();
  EXPECT_NE(Finish(Content::System().LoadByKey("Ann")), nullptr);
}

TEST_F(FaultTest, ACacheFolderThatCannotBeWritten) {
  // A file in its place, because permissions would not stop root.
  Overwrite(content_.cache(), "");
  // The catalog is the first thing to be stored, so it fails first. Once it is built in, the
  // launch gets as far as storing the note.
  EXPECT_THAT(ErrorOf(content_.Settings()), AllOf(HasSubstr(CatalogPath()), HasSubstr(content_.cache())));
  content_.PublishAsBuiltIn();
  EXPECT_THAT(ErrorOf(content_.Settings()), AllOf(HasSubstr("'Note'"), HasSubstr(content_.cache())));
  fs::remove(content_.cache());
  ExpectRecovery();
}

TEST_F(FaultTest, QuittingEndsATransferThatWouldNeverEnd) {
  content_.PublishAsBuiltIn();
  const ScriptedServer server(content_.server(), FileWith("", kNote), Stall);
  platform::ContentSettings settings = content_.Settings(server.url(), server.ca_bundle());
  // Long enough that the timeout cannot be what ends the load.
  settings.https.stall_timeout = 24h;
  Launch(settings);
  // Frames run until the request has arrived, so that Quit meets a transfer under way. The check
  // on the load keeps the loop from spinning forever if it fails early.
  const auto load = Content::System().LoadByKey("Note");
  while (!server.reached() && !load.done()) loop_.RunFrame(0);

  // This also releases the stalled script, which the server's destructor waits for.
  Quit();
  EXPECT_THROW(Finish(load), platform::OperationCanceledError);
  ExpectRecovery();
}

TEST_F(FaultTest, APlayerKilledAtAnyMomentOfAnUpdateLeavesAWholeCache) {
  const HttpsServer server(content_.server());
  Launch(content_.Settings(server));
  RefreshedText("Note");
  const Digest old_catalog = CatalogOf(content_.server());
  const TempFolder scratch;
  // Every round starts from this copy. The timed run and each killed player change the real cache,
  // and files they had already fetched would shorten the next update.
  fs::copy(content_.cache(), scratch.path() / "old", fs::copy_options::recursive);

  // The player downloads these and then ends, because they are no modules.
  content_.Add("VersionData.json", platform::ReadFile(content_.app() / "Resources/VersionData.json"));
  // The letters a to l make 12 files of 1.5 MB, 18 MB in all. Their contents differ, so each has
  // its own digest and is downloaded separately.
  for (char c = 'a'; c < 'm'; ++c) content_.Add(std::string(1, c), std::string(1500000, c), {"HotDlls", "Linux"});
  content_.Publish();
  std::vector<std::string> args{content_.app()};
  for (const std::string& setting :
       {"contentUrl=" + server.url(), "caBundle=" + server.ca_bundle(), "cacheFolder=" + content_.cache().string(),
        std::string("frameRate=1000"), std::string("unreachableForSeconds=0")})
    args.push_back("--set=" + setting);
  const auto start = Clock::now();
  // An undisturbed run is timed first, to spread the kills over its length.
  ASSERT_THAT(RunPlayer(args).out, HasSubstr("60%"));
  const auto whole_run = Clock::now() - start;

  args.insert(args.begin(), TOVRA_PLAYER_PATH);
  constexpr int kMoments = 30;
  for (int moment = 0; moment < kMoments; ++moment) {
    SCOPED_TRACE(moment);
    fs::remove_all(content_.cache());
    fs::copy(scratch.path() / "old", content_.cache(), fs::copy_options::recursive);
    ChildProcess player(args, scratch.path() / "output");
    // Round 0 kills at once and round 29 after 29/30 of the measured time; if the whole run took 3
    // s, round 10 would kill after 1 s.
    std::this_thread::sleep_for(whole_run * moment / kMoments);
    // SIGKILL cannot be handled, so the player gets no chance to tidy up and the files must be
    // sound as they lie.
    player.Stop(SIGKILL);

    ExpectWholeCache();
    // The hash file names the old catalog or the new one, whichever moment was hit.
    EXPECT_THAT(CatalogOf(content_.cache()), AnyOf(old_catalog, CatalogOf(content_.server())));
    Launch(content_.Settings(server));
    Finish(Refresh());
    // A fresh launch must be able to finish the update from what the killed player left, down to
    // the last of the 12 files.
    EXPECT_EQ(Finish(Content::System().LoadAll(Finish(Content::System().FindLocations({"HotDlls"})))).size(), 12u);
    Quit();
  }
  EXPECT_THAT(log_->AllLines(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace tovra_test
