/* Raised by MOVE_MEMBER_ROWS for a name that is no table of the database. */
CREATE EXCEPTION E_NO_SUCH_MEMBER_TABLE 'The table to move member rows in does not exist.';
