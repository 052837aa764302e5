/* Every ordinary user's connection runs under the service account DIZA, which connects with the
   role RDB$ADMIN: the account administers the database. */
GRANT RDB$ADMIN TO DIZA;
