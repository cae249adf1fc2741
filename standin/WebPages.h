#pragma once
#include <httplib.h>

#include <functional>
#include <string>

// The service's web pages that the client shows or opens, as simple pages for tests and
// the local try-out (GET, any host):
//
//   /app/geo2.php            the map page: updateMarkerPosition, setMapCenter and
//                            setMapFit record each call as [name, arguments...] in the
//                            page's array `recordedCalls` and report it, as JSON, to
//                            the stand-in's "mapcall" (WebFront); its background is
//                            the colour #3a7bd5
//   /app/locateplace.html, /passwordrecovery/, /shop.html, /history.html,
//   /buyachannel.html        a title and a heading
class WebPages
{
public:
    // `served` hears the path of every page handed out, on the serving thread.
    static void Register(httplib::Server& server, std::function<void(const std::string&)> served);
};
