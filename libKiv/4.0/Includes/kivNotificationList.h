#pragma once
#include <vector>

class kivApplicationObject;

// One subscription: code 0 marks a free entry.
struct tKivNotificationDataRec
{
    unsigned long code;
    kivApplicationObject* receiver;
    unsigned long data;
};

// An object's subscribers. Entries are never unlinked while the list lives: removal
// frees them (code 0) and Add reuses the first free one. UI thread only.
class kivNotificationList
{
public:
    void SetSender(kivApplicationObject* object);
    // Replaces the data of the entry with this code and receiver, else fills the first
    // free entry, else appends. A null receiver is ignored.
    void Add(unsigned long code, kivApplicationObject* receiver, unsigned long data);
    // Frees every entry of the code; with a receiver, only that receiver's.
    void Remove(unsigned long code, kivApplicationObject* receiver);
    // Calls OnNotification of every receiver of the code, in list order, holding a
    // reference around each call; entries added during the send are reached too.
    void Send(unsigned long code, unsigned long value);
    // The same, each receiver getting its entry's data as the value.
    void Send(unsigned long code);
    bool IsEmpty() const;

private:
    void SendWith(unsigned long code, const unsigned long* value);

    std::vector<tKivNotificationDataRec> entries;
    kivApplicationObject* sender = nullptr;
};
