/* The draw of the transaction numbers' range: moves T_GEN1 by N and returns where it then stands (N = 0 reads
   it without moving it). */
SET TERM ^ ;

CREATE PROCEDURE NEXT_TRANSACTION_NUMBER (N INTEGER)
RETURNS (V INTEGER)
AS
BEGIN
  V = GEN_ID(T_GEN1, :N);
  SUSPEND;
END^

SET TERM ; ^
