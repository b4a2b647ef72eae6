function Tester.onInit ( )
	local first = 16807 / 2147483648
	math.resetRandomSeed ( 1 )
	test.eq ( math.random ( 3, 3 ), 3, "equal bounds" )
	test.eq ( math.random ( 3, 3.0000001 ), 3, "nearly equal bounds" )
	test.eq ( math.random ( 0, 1 ), first, "first after seed 1" )
	test.eq ( math.random ( 0, 1 ), 282475249 / 2147483648, "second after seed 1" )
	math.resetRandomSeed ( 1 )
	test.eq ( math.random ( 10, 0 ), 10 - 10 * first, "bounds in either order" )
	math.resetRandomSeed ( 0 )
	test.eq ( math.random ( 0, 1 ), first, "seed 0 is seed 1" )
	-- seeds outside the generator's cycle are brought into it
	math.resetRandomSeed ( 2147483647 )
	test.eq ( math.random ( 0, 1 ), first, "seed 2^31 - 1" )
	math.resetRandomSeed ( 2147483648 )
	test.eq ( math.random ( 0, 1 ), first, "seed 2^31" )
	math.resetRandomSeed ( -1 )
	test.eq ( math.random ( 0, 1 ), 2147466840 / 2147483648, "seed -1" )
	math.resetRandomSeed ( -2147483648 )
	local n = math.random ( 0, 1 )
	test.ok ( n >= 0 and n <= 1, "seed -2^31 stays in bounds" )
	-- the Gaussian generator has a state of its own, which the test set
	for i = 1, 3 do
		test.near ( math.gaussianRandom ( 10, 3 ), tonumber ( test.value ( "gauss" .. i ) ), 1e-5, "gaussian " .. i )
	end
	test.done ( )
end
