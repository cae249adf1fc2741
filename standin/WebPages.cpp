#include "WebPages.h"

#include <string>

namespace
{
const char* const kMapPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Map</title>
<script>
var recordedCalls = [];
function record(name, args) {
  recordedCalls.push([name].concat(Array.prototype.slice.call(args)));
}
function updateMarkerPosition(index, name, latitude, longitude, picture) { record('updateMarkerPosition', arguments); }
function setMapCenter(latitude, longitude) { record('setMapCenter', arguments); }
function setMapFit(south, west, north, east) { record('setMapFit', arguments); }
</script></head>
<body><h1>Map</h1></body></html>
)";

struct PlainPage
{
    const char* path;
    const char* title;
};

const PlainPage kPlainPages[] = {
    {"/app/locateplace.html", "Locate a place"}, {"/passwordrecovery/", "Password recovery"},
    {"/shop.html", "Shop"},                       {"/history.html", "History"},
    {"/buyachannel.html", "Buy a channel"},
};

std::string PlainPageText(const char* title)
{
    return std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
           "</title></head>\n<body><h1>" + title + "</h1></body></html>\n";
}
}

void WebPages::Register(httplib::Server& server, std::function<void(const std::string&)> served)
{
    server.Get("/app/geo2.php", [served](const httplib::Request& request, httplib::Response& response) {
        served(request.path);
        response.set_content(kMapPage, "text/html; charset=utf-8");
    });
    for (const PlainPage& page : kPlainPages)
    {
        const std::string text = PlainPageText(page.title);
        server.Get(page.path, [text, served](const httplib::Request& request, httplib::Response& response) {
            served(request.path);
            response.set_content(text, "text/html; charset=utf-8");
        });
    }
}
