// Round trips per second of a keep-alive and of a channel join against the stand-in's
// web side on 127.0.0.1, through the engine's requests (PhpRequestes over HttpPost) and
// through a bare libcurl POST of the same bodies.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <thread>

#include "CheckText.h"
#include "Figures.h"
#include "HttpPostOSXWrapper.h"
#include "People.h"
#include "PhpRequestes.h"
#include "WebFront.h"
#include "WorldFile.h"
#include "XmlFields.h"

namespace
{

// The stand-in's web front served on a thread of this process for the whole run.
class LocalStandIn
{
public:
    LocalStandIn() : front(world, [] {})
    {
        WorldFile::LoadDefault(world);
        port = front.Bind(0);
        world.webPort = port;
        serving = std::thread([this] { front.Listen(); });
    }
    ~LocalStandIn()
    {
        front.Stop();
        serving.join();
    }

    World world;
    WebFront front;
    int port = -1;
    std::thread serving;
};

LocalStandIn& StandIn()
{
    static LocalStandIn standIn;
    return standIn;
}

// The engine's session object, logged in once as alice for the whole run.
Vokeri::PhpRequestes& Session()
{
    static Vokeri::PhpRequestes php;
    static const bool loggedIn = [] {
        php.SetAddressAndPort("127.0.0.1", StandIn().port);
        Vokeri::PhpLoginData data;
        data.mUsername = "alice";
        data.mPassword = CheckText::Of("wonderland");
        return php.Login(data) == Vokeri::PhpRequestes::kOk;
    }();
    (void)loggedIn;
    return php;
}

std::string KeepAliveBody()
{
    return "sessionID=" + Session().GetSessionID() + "&ur=0A1B2C3D&";
}

// The record of channel 1000 as a first join gives it; joins that send its stamp get
// the short reply (the whole record would also print its stamp every time).
const Vokeri::ChannelInfo& Channel1000()
{
    static const Vokeri::ChannelInfo info = [] {
        Vokeri::ChannelInfo first;
        Vokeri::People people;
        Session().JoinChannel(1000, first, people);
        return first;
    }();
    return info;
}

std::string JoinBody()
{
    return "ch=1000&sid=" + Session().GetSessionID() + "&ur=0A1B2C3D&ts=" + std::to_string(Channel1000().timestamp) +
           "&";
}

void BM_KeepAliveOurs(benchmark::State& state)
{
    Vokeri::PhpRequestes& php = Session();
    for (auto _ : state)
        if (!php.KeepAlive())
            state.SkipWithError("keep-alive failed");
}

void BM_JoinOurs(benchmark::State& state)
{
    Vokeri::PhpRequestes& php = Session();
    Vokeri::People people;
    Vokeri::ChannelInfo info = Channel1000();
    for (auto _ : state)
    {
        if (php.JoinChannel(1000, info, people) != Vokeri::PhpRequestes::kOk)
            state.SkipWithError("join failed");
    }
}

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The yardstick: the plainest libcurl POST, a fresh handle per request as ours does.
void BareCurl(benchmark::State& state, const char* script, const std::string& body)
{
    const std::string url = HttpPostOSXWrapper::UrlOf("127.0.0.1", StandIn().port, script);
    for (auto _ : state)
    {
        std::string reply;
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK)
            state.SkipWithError("no reply");
        curl_easy_cleanup(curl);
        benchmark::DoNotOptimize(reply.data());
    }
}

void BM_KeepAliveCurl(benchmark::State& state)
{
    BareCurl(state, "5/KeepAlive.php", KeepAliveBody());
}
void BM_JoinCurl(benchmark::State& state)
{
    BareCurl(state, "5/joinChannel.php", JoinBody());
}

BENCHMARK(BM_KeepAliveOurs)->UseRealTime();
BENCHMARK(BM_KeepAliveCurl)->UseRealTime();
BENCHMARK(BM_JoinOurs)->UseRealTime();
BENCHMARK(BM_JoinCurl)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const auto times = RunBenchmarks(argc, argv);
    const double ours = TimeOf(times, "BM_KeepAliveOurs/real_time") + TimeOf(times, "BM_JoinOurs/real_time");
    const double curl = TimeOf(times, "BM_KeepAliveCurl/real_time") + TimeOf(times, "BM_JoinCurl/real_time");
    PrintFigure("transport_vs_curl", curl / ours, "x");
    return 0;
}
