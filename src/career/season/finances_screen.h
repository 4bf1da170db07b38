#pragma once
// The finances screen: the shop's cars and property with their pictures, and the balance that
// splits the player's cash by where it came from. Each returns 0.

int SetUpScreen_Finances();
// The cash the career started with, the prize money, the casino's net result, minus the value
// of the cars and of the property owned (the player's and the friends' gifts), the sponsorship:
// the lines add up to the cash.
int SetUpPanel_Balance();
