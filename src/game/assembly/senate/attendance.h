// Who comes to the next session, and how they are likely to vote.
#pragma once

struct STATUS;
struct stcWishDat;

/// Draws CMsel, CMtn and CMtlv.
void drawAttendance();

/// The percentage of votes, 1 to 99, that the bill may expect from those who attend.
int forecastVote(const stcWishDat& bill, const STATUS& sponsor);
