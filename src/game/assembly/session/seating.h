// Who of the drawn attendees comes to a session, and where they sit. The order of random draws is
// part of the behaviour. Main thread only.
#pragma once

struct CHARACTER;
struct STATUS;

/// Takes those whom the bill does not admit out of CMsel, and puts the rest in voting order.
void admitAttendees();

/// Gives each attendee a random seat, as far as there are any, and fills WScaschr and the queue of
/// legendary senators. Returns the last unit seated, or null.
const CHARACTER* seatAttendees();

/// What a senator thinks of a unit today, before the bill's own bonus.
int drawFavour(const CHARACTER& senator, const STATUS& concerned);
