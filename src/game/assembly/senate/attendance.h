// Who comes to the next session, and how they are likely to vote.
#pragma once

struct STATUS;
struct stcWishDat;

/// The last forecast's sum of expected favours, by vote weight.
inline int CMtoklv;

/// Draws CMsel, CMtn and CMtlv.
void drawAttendance();

/// The percentage of votes, 1 to 99, that the bill may expect from those who attend.
int forecastVote(const stcWishDat& bill, const STATUS& sponsor);
