/*
 * Keeps a table of code, receiver and data, and calls the receivers whose code equals the one
 * sent. Code 0 marks a free slot: Remove only zeroes the code, and Add may fill such a slot again.
 * Slots therefore never shift while SendWith walks the table by index, even when a receiver adds
 * or removes entries during its call.
 */
#include "kivNotificationList.h"

#include "kivApplicationObject.h"

void kivNotificationList::SetSender(kivApplicationObject* object)
{
    sender = object;
}

void kivNotificationList::Add(unsigned long code, kivApplicationObject* receiver, unsigned long data)
{
    if (!receiver)
        return;
    for (tKivNotificationDataRec& entry : entries)
    {
        if ((entry.code == code && entry.receiver == receiver) || entry.code == 0)
        {
            entry = {code, receiver, data};
            return;
        }
    }
    entries.push_back({code, receiver, data});
}

void kivNotificationList::Remove(unsigned long code, kivApplicationObject* receiver)
{
    // A null receiver removes the code for all receivers.
    for (tKivNotificationDataRec& entry : entries)
        if (entry.code == code && (!receiver || entry.receiver == receiver))
            entry.code = 0;
}

void kivNotificationList::Send(unsigned long code, unsigned long value)
{
    SendWith(code, &value);
}

void kivNotificationList::Send(unsigned long code)
{
    SendWith(code, nullptr);
}

void kivNotificationList::SendWith(unsigned long code, const unsigned long* value)
{
    // By index: a receiver may add entries (and grow the vector) during its call.
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].code != code)
            continue;
        kivApplicationObject* receiver = entries[i].receiver;
        // Without a value, each receiver gets the data it was added with.
        unsigned long sent = value ? *value : entries[i].data;
        // The extra reference keeps a counted receiver alive until its call has returned, even if
        // it gives up its other references there.
        receiver->Acquire();
        receiver->OnNotification(code, sender, sent);
        receiver->Release();
    }
}

bool kivNotificationList::IsEmpty() const
{
    return entries.empty();
}
