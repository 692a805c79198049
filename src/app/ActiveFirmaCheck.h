#pragma once
// Keeps the active company real at start: a run begins with company 1, and when no company has that
// id (it was deleted), the first company of the list becomes active, so no screen files records under
// a company that does not exist.

class AppState;
class DatabaseRepository;

class ActiveFirmaCheck
{
public:
    // Leaves the id alone when its company exists or when there is no company at all (a failed read).
    static void selectExistingFirma(AppState& state, DatabaseRepository& repository);
};
