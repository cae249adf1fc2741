/*
 * Registers GET routes for fixed HTML pages: a map page whose script reports its calls back, and a
 * table of plain pages that hold just a title. Each handler first passes the request's path to the
 * callback, which WebFront uses to count visits, and then sends text that was ready before serving
 * began.
 */
#include "WebPages.h"

#include <string>

namespace
{
// Each call also goes to the stand-in's record (WebFront's "mapcall"), one request after
// the other so that they arrive in order. The page is painted one colour, so that a
// screenshot shows whether it is drawn.
const char* const kMapPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Map</title>
<script>
var recordedCalls = [];
var unreported = [];
var reporting = false;
function report() {
  if (reporting || unreported.length == 0)
    return;
  reporting = true;
  var request = new XMLHttpRequest();
  request.open('POST', '/standin/mapcall');
  request.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
  request.onloadend = function() { reporting = false; report(); };
  request.send('call=' + encodeURIComponent(JSON.stringify(unreported.shift())));
}
function record(name, args) {
  var call = [name].concat(Array.prototype.slice.call(args));
  recordedCalls.push(call);
  unreported.push(call);
  report();
}
function updateMarkerPosition(index, name, latitude, longitude, picture) { record('updateMarkerPosition', arguments); }
function setMapCenter(latitude, longitude) { record('setMapCenter', arguments); }
function setMapFit(south, west, north, east) { record('setMapFit', arguments); }
</script></head>
<body style="background: #3a7bd5"><h1>Map</h1></body></html>
)";

struct PlainPage
{
    const char* path;
    const char* title;
};

// A new row is enough to add a page. The library treats the path as a regular expression, so a dot
// in it matches any character.
const PlainPage kPlainPages[] = {
    {"/app/locateplace.html", "Locate a place"},
    {"/passwordrecovery/", "Password recovery"},
    {"/shop.html", "Shop"},
    {"/history.html", "History"},
    {"/buyachannel.html", "Buy a channel"},
};

// The title goes into the markup twice and unescaped, so titles in the table must be free of
// characters such as < and &.
std::string PlainPageText(const char* title)
{
    return std::string("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
           "</title></head>\n<body><h1>" + title + "</h1></body></html>\n";
}
}

void WebPages::Register(httplib::Server& server, std::function<void(const std::string&)> served)
{
    // The handlers outlive this call, so they hold copies of the callback rather than references.
    server.Get("/app/geo2.php", [served](const httplib::Request& request, httplib::Response& response) {
        served(request.path);
        response.set_content(kMapPage, "text/html; charset=utf-8");
    });
    for (const PlainPage& page : kPlainPages)
    {
        // Built once per page at registration and captured by value, so requests share no changing
        // state.
        const std::string text = PlainPageText(page.title);
        server.Get(page.path, [text, served](const httplib::Request& request, httplib::Response& response) {
            served(request.path);
            response.set_content(text, "text/html; charset=utf-8");
        });
    }
}
