#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "Misbehaviour.h"
#include "PushFaults.h"
#include "WebScripts.h"

// The stand-in's HTTP side on 127.0.0.1: every server script under any path prefix
// ("/5/login.php", "/dev/5/login.php"), plus its own control scripts:
//
//   POST /standin/ping                        answers "OK"
//   POST /standin/stop                        asks the program to stop
//   POST /standin/misbehave  script= mode= [once=1] [delay=<ms>]
//                            mode "clear" drops the script's plan; script "*" with
//                            mode "clear" drops every plan
//   POST /standin/last       script=          the raw body of the script's last request
//   POST /standin/visits     path=            how many times the page was handed out
//   POST /standin/mapcall    call=            the map page reports a call it received
//   POST /standin/mapcalls                    every call reported, one a line, in order
//   POST /standin/pushport                    the push server's port
//   POST /standin/pushfault  fault=           a fault of the push server (PushFaults):
//                            "stall", "split", "corrupt", "closemidframe", "nokeepalive";
//                            "clear" drops them all
//
// and, for GET, the service's web pages (WebPages).
//
// Requests are served on the server library's worker threads; Listen blocks its thread.
class WebFront
{
public:
    WebFront(World& world, std::function<void()> stopRequested);

    // Binds 127.0.0.1 on the port (0: one the system picks); the port, or -1.
    int Bind(int port);
    // Serves until Stop; false when serving could not start.
    bool Listen();
    // Ends Listen, also when called before it began, and cuts short late replies.
    void Stop();
    // The push server's faults, set through the control script; call before Listen.
    void AttachPushFaults(PushFaults& faults) { pushFaults = &faults; }

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    void Control(const std::string& what, const FormFields& fields, httplib::Response& response);
    void Misbehave(const FormFields& fields, httplib::Response& response);
    void PushFault(const FormFields& fields, httplib::Response& response);
    std::string MapCallLines();
    // Plays the plan's fault; false when the script is to answer as usual.
    bool PlayFault(const Misbehaviour::Plan& plan, const httplib::Request& request, httplib::Response& response);
    static void SendTruncated(const WebScripts::Reply& reply, httplib::Response& response);
    // The script a path names: its part from "5/" on, behind any prefix; "" when none.
    static std::string ScriptOf(const std::string& path);
    static void CutConnection(const httplib::Request& request);
    void PageServed(const std::string& path);
    int PageVisits(const std::string& path);

    World& world;
    WebScripts scripts;
    PushFaults* pushFaults = nullptr;
    Misbehaviour misbehaviour;
    std::function<void()> stopRequested;
    httplib::Server server;
    std::atomic<bool> listenEnded{false}; // written by the Listen thread, read by Stop
    std::mutex lastMutex;
    std::map<std::string, std::string> lastBodies; // by script; guarded by lastMutex
    std::map<std::string, int> pageVisits;         // by path; guarded by lastMutex
    std::vector<std::string> mapCalls;             // guarded by lastMutex
};
