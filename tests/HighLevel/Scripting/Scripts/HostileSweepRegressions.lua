function Tester.onInit ( )
	-- An infinite seed seeds as 0 does, rather than leaving the generator's cycle.
	math.resetRandomSeed ( 0 )
	local nFirst = math.random ( 0, 1 )
	math.resetRandomSeed ( 1 / 0 )
	test.eq ( math.random ( 0, 1 ), nFirst, "+infinity" )
	math.resetRandomSeed ( -1 / 0 )
	test.eq ( math.random ( 0, 1 ), nFirst, "-infinity" )
	test.done ( )
end
