/* The activity detail the dues engine itself reads: a transaction that created its member says so in
   MEMBER_RECORD_ADDED ("True"), so that deleting the transaction can offer to delete the member too.
   Every database has the row; an office's own row of that name keeps its set-up. */
INSERT INTO ACTIVITY_STRUCTURE (PARAMETER_CODE, PARAMETER_DATATYPE, DESCRIPTION)
  SELECT 'MEMBER_RECORD_ADDED', '1', 'Member record added' FROM RDB$DATABASE
   WHERE NOT EXISTS (SELECT 1 FROM ACTIVITY_STRUCTURE WHERE PARAMETER_CODE = 'MEMBER_RECORD_ADDED');
