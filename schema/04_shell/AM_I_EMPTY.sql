/* IS_EMPTY is 'T' while the database holds no members and no employers: a new database, or one that
   CLEAR_ALL_TABLES emptied. */
CREATE VIEW AM_I_EMPTY (IS_EMPTY) AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM MEMBER) OR EXISTS (SELECT 1 FROM EMPLOYER) THEN 'F' ELSE 'T' END
  FROM RDB$DATABASE;
