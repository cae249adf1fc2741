// Round trips per second of a keep-alive and of a channel join against the stand-in's
// web side on 127.0.0.1, through HttpPostOSXWrapper and through a bare libcurl POST.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <thread>

#include "CheckText.h"
#include "Figures.h"
#include "HttpPostOSXWrapper.h"
#include "WebFront.h"
#include "WorldFile.h"
#include "XmlFields.h"

namespace {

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

std::string SessionId()
{
    static const std::string id = [] {
        std::vector<unsigned char> reply;
        HttpPostOSXWrapper::SyncPostHost(
            "127.0.0.1", StandIn().port, "5/login.php",
            "us=alice&pw=" + CheckText::Of("wonderland") + "&an=0&", reply);
        return XmlFields::Content(std::string(reply.begin(), reply.end()), "sessionID");
    }();
    return id;
}

std::string KeepAliveBody()
{
    return "sessionID=" + SessionId() + "&ur=0A1B2C3D&";
}

// The whole record each time: the heavier of the two join replies.
std::string JoinBody()
{
    return "ch=1000&sid=" + SessionId() + "&ur=0A1B2C3D&ts=-1&";
}

void Ours(benchmark::State& state, const char* script, const std::string& body)
{
    std::vector<unsigned char> reply;
    for (auto _ : state)
    {
        if (!HttpPostOSXWrapper::SyncPostHost("127.0.0.1", StandIn().port, script, body, reply))
            state.SkipWithError("no reply");
        benchmark::DoNotOptimize(reply.data());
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

void BM_KeepAliveOurs(benchmark::State& state) { Ours(state, "5/KeepAlive.php", KeepAliveBody()); }
void BM_KeepAliveCurl(benchmark::State& state) { BareCurl(state, "5/KeepAlive.php", KeepAliveBody()); }
void BM_JoinOurs(benchmark::State& state) { Ours(state, "5/joinChannel.php", JoinBody()); }
void BM_JoinCurl(benchmark::State& state) { BareCurl(state, "5/joinChannel.php", JoinBody()); }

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
