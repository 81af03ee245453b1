#pragma once

// The dialog shown when the service no longer knows the session's token. Its
// "Login" button forgets the stored user, removes every page and opens the login.
namespace sessionexpiry {

void open();
void login(); // what "Login" does

} // namespace sessionexpiry
